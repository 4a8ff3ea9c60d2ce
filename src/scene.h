// Presentation: the scene objects and their assets, the key list, and what each frame places and
// draws, the on-screen texts included.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <ostream>
#include <sstream>

namespace driftle {

// The asset files, relative to the working directory.
constexpr const char* kFontPath = "pliki/czcionka.ttf";
constexpr const char* kNearBackgroundPath = "pliki/tlo1.png";
constexpr const char* kFarBackgroundPath = "pliki/tlo2.png";
constexpr const char* kSpikeTexturePath = "pliki/claw.png";
constexpr const char* kIdleTexturePath = "pliki/bezczynny.png";

// Where the three texts stand (their top left corners).
const sf::Vector2f kPausePosition(300, 200);
const sf::Vector2f kClockPosition(300, 50);
const sf::Vector2f kGoalPosition(300, 450);
constexpr unsigned kTextSize = 30;

constexpr float kBubbleRadius = 40.0f;
constexpr std::size_t kBubblePoints = 100;
constexpr std::size_t kIdlePoints = 30;
const sf::Color kBubbleFill(250, 250, 250, 160);
const sf::Color kFarTint(150, 150, 150, 230);
// The far background moves by this share of each scroll step.
constexpr float kFarFactor = 0.7f;
// Frames without input after which the idle marker shows (strictly more than this).
constexpr unsigned kIdleFrames = 120;
constexpr int kClockPeriod = 60;

// The objects made by main and handed to the per-frame steps. main owns them.
struct Scene {
    sf::Text& pauza;
    sf::Text& czas1;
    sf::Text& win;
    const sf::Texture& c1;
    sf::Sprite& tlo1;
    sf::Sprite& tlo2;
    sf::CircleShape& bez;
    sf::CircleShape& circle0;
    std::ostringstream& str;
};

// --- Start-up ---

// Font, yellow fill, position, bold, size 30, in that order.
void setupText(sf::Text& text, const sf::Font& font, const sf::Vector2f& position);
// Loads the whole image of each file; a missing or broken file leaves the texture empty.
void loadTextures(sf::Texture& t1, sf::Texture& t2, sf::Texture& c1, sf::Texture& b1);
void setupIdleMarker(sf::CircleShape& bez, const sf::Texture& b1);
void setupBubble(sf::CircleShape& circle0);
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
void placeScene(const Scene& scene);
// Far background, near background, bubble.
void drawBackgroundsAndBubble(sf::RenderTarget& okno, const Scene& scene);
// Pause text, goal text and idle marker when due, then the clock over everything.
void drawOverlays(sf::RenderTarget& okno, const Scene& scene);

}  // namespace driftle
