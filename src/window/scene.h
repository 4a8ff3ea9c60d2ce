// The scene: every object a frame's picture is drawn with, the asset files they are made from, and
// their making at start-up (the key list among it).
//
// Glossary (sim/state.h has all the Polish names): tlo1 and tlo2 are the near and far background
// sprites, pauza, czas1 and win the pause, clock and goal texts, circle0 the bubble, bez the idle
// marker, claw a spike's triangle; t1, t2, c1 and b1 the textures, str the composing stream.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <ostream>
#include <sstream>

namespace driftle {

// The five asset files, relative to the working directory: the one list of them. The build lays
// them out (cmake/assets.cmake) and every package ships them from there.
constexpr const char* kAssetFolder = "pliki";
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
// The triangle drawn for a spike ("claw"): a circle of this radius with three points.
constexpr float kSpikeRadius = 25.0f;
constexpr std::size_t kSpikePoints = 3;

// Every object a frame draws, with the font and textures they are made from. Made once at start-up
// and kept until the game ends; the sprites and shapes point at the textures, so a scene never
// moves or copies.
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
    // One triangle, textured once, placed and turned for each spike as it is drawn.
    sf::CircleShape claw{kSpikeRadius, kSpikePoints};
    std::ostringstream str;
    // The seconds the clock text was last composed with (-1: not yet).
    int clockShown = -1;

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// What comes before the window opens: the font and the three texts, the four textures loaded from
// their files, and the two background sprites.
void loadScene(Scene& scene);
// What comes after it: the idle marker, the bubble, the spike triangle and the two fixed strings.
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

}  // namespace driftle
