#include "sim/spikes.h"

#include <cmath>
#include <cstdlib>

#include "sim/state.h"

namespace driftle {

namespace {

// World centres of spikes 1..100, from the bottom of the level to the top. 95..100 form the
// invisible line at y = 340.
constexpr int kLevel[kSpikeCount][2] = {
    {386, 2700},  {265, 2535},  {380, 2524},  {160, 2480},  {68, 2470},    // 5
    {558, 2354},  {440, 2324},  {634, 2288},  {744, 2250},  {380, 2246},   // 10
    {840, 2188},  {448, 2172},  {940, 2128},  {1054, 2126}, {1170, 2100},  // 15
    {434, 2062},  {672, 2002},  {1240, 1996}, {360, 1970},  {508, 1966},   // 20
    {260, 1914},  {126, 1892},  {1102, 1878}, {708, 1816},  {560, 1812},   // 25
    {820, 1802},  {636, 1770},  {510, 1762},  {250, 1730},  {356, 1722},   // 30
    {434, 1720},  {154, 1708},  {880, 1704},  {706, 1692},  {44, 1672},    // 35
    {162, 1616},  {436, 1532},  {44, 1512},   {432, 1432},  {446, 1324},   // 40
    {440, 1238},  {1040, 1216}, {1236, 1202}, {18, 1174},   {540, 1162},   // 45
    {450, 1140},  {806, 1124},  {692, 1102},  {588, 1100},  {238, 1100},   // 50
    {924, 1098},  {338, 1088},  {516, 1070},  {1020, 1050}, {140, 1016},   // 55
    {1088, 1013}, {246, 1006},  {346, 1000},  {1200, 978},  {516, 888},    // 60
    {568, 856},   {402, 852},   {270, 838},   {166, 826},   {382, 796},    // 65
    {738, 790},   {62, 774},    {520, 738},   {838, 736},   {648, 710},    // 70
    {916, 698},   {738, 672},   {978, 668},   {382, 644},   {448, 632},    // 75
    {844, 610},   {352, 608},   {994, 566},   {484, 556},   {310, 536},    // 80
    {552, 520},   {760, 514},   {494, 472},   {238, 436},   {516, 366},    // 85
    {633, 348},   {730, 344},   {118, 256},   {568, 166},   {70, 160},     // 90
    {1114, 140},  {800, 134},   {700, 86},    {24, 64},     {796, 340},    // 95
    {872, 340},   {962, 340},   {1054, 340},  {1146, 340},  {1232, 340},   // 100
};

// Whether centres this far apart on each axis touch.
bool touching(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy) <= kHitDistance;
}

// One spike's test, as testSpike(); returns whether it touched the bubble and so restarted the
// run.
bool testAndTouch(int i) {
    const float dx = x - cx[i] - xt;
    const float dy = y - cy[i] - yt;
    if (std::fabs(dx) <= kNearBox && std::fabs(dy) <= kNearBox) {
        kolec[i] = true;
        if (touching(dx, dy)) {
            reset();
            return true;
        }
    }
    return false;
}

}  // namespace

int firstSpike() {
    return static_cast<int>(tab.size()) - 1;
}

void wall() {
    // All rotations are drawn before any position is written, in index order.
    for (int i = 1; i <= kSpikeCount; ++i) {
        rot[i] = std::rand() % 361;
    }
    for (int i = 1; i <= kSpikeCount; ++i) {
        cx[i] = kLevel[i - 1][0];
        cy[i] = kLevel[i - 1][1];
    }
}

void fillSpikeSlots(const SpikeSlot& slotTemplate) {
    for (int n = 0; n < kSpikeSlots; ++n) {
        tab.push_back(slotTemplate);
    }
}

bool testSpike(int i) {
    testAndTouch(i);
    return kolec[i];
}

int killingSpike(float bubbleX, float bubbleY, float worldX, float worldY) {
    for (int i = firstSpike(); i > 0; --i) {
        const float dx = bubbleX - cx[i] - worldX;
        const float dy = bubbleY - cy[i] - worldY;
        if (std::fabs(dx) <= kNearBox && std::fabs(dy) <= kNearBox && touching(dx, dy)) {
            return i;
        }
    }
    return 0;
}

bool spikePass(SpikesShown& shown) {
    shown.count = 0;
    bool restarted = false;
    for (int i = firstSpike(); i > 0; --i) {
        // Placed by the offsets before its test: a spike that restarts the run is still drawn
        // where it was met.
        const float stepXt = xt;
        const float stepYt = yt;
        restarted = testAndTouch(i) || restarted;
        if (kolec[i] && i <= kLastDrawnSpike) {
            shown.at[shown.count++] = {i, cx[i] + stepXt, cy[i] + stepYt};
        }
        kolec[i] = false;
    }
    return restarted;
}

}  // namespace driftle
