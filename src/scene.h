// Presentation: the scene objects and their assets, the key list, and what each frame places and
// draws, the on-screen texts included.
//
// Glossary of the scene's Polish names:
//   tlo1, tlo2  near and far background ("background") sprites; t1, t2 their textures
//   pauza       the pause text                 win      the goal text ("Wygrana!!! Jejeje"),
//   czas1       the clock text ("time")                 shown while wygrana, the goal flag, is set
//   circle0     the bubble                     bez      the idle marker ("idle"); b1 its texture
//   c1          the spike texture, which the spike pass puts on each spike's triangle ("claw")
//   str         the one stream that composes the texts' strings
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <ostream>
#include <sstream>

#include "state.h"

namespace driftle {

// The asset files, relative to the working directory.
constexpr const char* kFontPath = "pliki/czcionka.ttf";
constexpr const char* kNearBackgroundPath = "pliki/tlo1.png";
constexpr const char* kFarBackgroundPath = "pliki/tlo2.png";
constexpr const char* kSpikeTexturePath = "pliki/claw.png";
constexpr const char* kIdleTexturePath = "pliki/bezczynny.png";

// Where the three texts stand (their top left corners).
inline const sf::Vector2f kPausePosition(300, 200);
inline const sf::Vector2f kClockPosition(300, 50);
inline const sf::Vector2f kGoalPosition(300, 450);
constexpr unsigned kTextSize = 30;

constexpr float kBubbleRadius = 40.0f;
constexpr std::size_t kBubblePoints = 100;
constexpr std::size_t kIdlePoints = 30;
inline const sf::Color kBubbleFill(250, 250, 250, 160);
inline const sf::Color kFarTint(150, 150, 150, 230);
// The far background moves by this share of each scroll step.
constexpr float kFarFactor = 0.7f;
// Frames without input after which the idle marker shows (strictly more than this).
constexpr unsigned kIdleFrames = 120;
// The clock shows whole seconds of frames.
constexpr int kClockPeriod = static_cast<int>(kFrameRate);

// The scene: every object a frame places and draws, with the font and textures they are made
// from. Made once at start-up and kept until the game ends; the sprites and shapes point at the
// textures, so a scene never moves or copies.
struct Scene {
    sf::Font font;
    sf::Text pauza;
    sf::Text czas1;
    sf::Text win;
    sf::Texture t1;
    sf::Texture t2;
    sf::Texture c1;
    sf::Texture b1;
    sf::Sprite tlo1;
    sf::Sprite tlo2;
    sf::CircleShape bez{kBubbleRadius, kIdlePoints};
    sf::CircleShape circle0{kBubbleRadius, kBubblePoints};
    std::ostringstream str;

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// --- Start-up ---

// What comes before the window opens: the font and the three texts, the four textures loaded
// from their files, and the two background sprites.
void loadScene(Scene& scene);
// What comes after it: the idle marker, the bubble and the two fixed strings.
void finishScene(Scene& scene);

// Font, yellow fill, position, bold, size 30, in that order.
void setupText(sf::Text& text, const sf::Font& font, const sf::Vector2f& position);
// The seven lines announcing the keys.
void printKeyList(std::ostream& out);

// Sets a text's string to the value followed by one line feed, composed in the one reused stream.
template <typename Value>
void composeString(sf::Text& text, std::ostringstream& str, const Value& value) {
    str.str("");
    str << value << std::endl;
    text.setString(str.str());
}

// --- Each frame ---

// Recomposes the clock every frame in the first second, then only on whole seconds.
void refreshClock(sf::Text& czas1, std::ostringstream& str);
// Puts the bubble and both backgrounds where the game state says.
void placeScene(Scene& scene);
// Far background, near background, bubble.
void drawBackgroundsAndBubble(sf::RenderTarget& okno, const Scene& scene);
// Pause text, goal text and idle marker when due, then the clock over everything.
void drawOverlays(sf::RenderTarget& okno, Scene& scene);

}  // namespace driftle
