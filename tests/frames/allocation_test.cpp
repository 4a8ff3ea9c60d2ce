// Per frame the game allocates nothing of its own: counted with a replaced global operator new,
// against the same scene drawn by plain SFML calls (whose clearing, drawing and presenting
// allocate a little inside the library).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/floor_scene.h"
#include "support/frame_driver.h"

namespace {
std::atomic<long> allocations{0};
}

// These replace the global allocation functions, so their malloc and free do pair up; GCC cannot
// see that at the call sites.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace driftle {
namespace {

// A frame of the plain-SFML scene, once the library has warmed up.
long allocationsOfAPlainFrame() {
    const floor_scene::Scene scene;
    sf::RenderTexture target;
    target.create(kWindowWidth, kWindowHeight);
    long count = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const long before = allocations;
        scene.draw(target);
        target.display();
        count = allocations - before;
    }
    return count;
}

TEST(Allocations, AFrameAllocatesNothingOfItsOwn) {
    const long library = allocationsOfAPlainFrame();
    testing::FrameDriver game;
    game.frames(125, testing::kUp);  // in flight, past the first second and the idle threshold
    ASSERT_NE(czas % 60, 0);
    for (int frame = 0; frame < 10; ++frame) {
        const long before = allocations;
        game.frame(testing::kUp);
        EXPECT_EQ(allocations - before, library) << "frame " << frame;
    }
}

TEST(Allocations, TheSimulationAllocatesNothing) {
    startState();
    const long before = allocations;
    for (int frame = 0; frame < 1000; ++frame) {
        simulateFrame([] {}, testing::kRight);
    }
    EXPECT_EQ(allocations - before, 0);
}

}  // namespace
}  // namespace driftle
