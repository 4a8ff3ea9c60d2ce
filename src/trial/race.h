// The time trial's judge, without a window: what is raced, each winning run against the best and
// offered as the new best, what the panel says and what the console says at the end.
#pragma once

#include <ostream>
#include <string>

#include "sim/replay.h"
#include "trial/deaths.h"
#include "trial/gates.h"
#include "trial/log.h"
#include "trial/medals.h"
#include "trial/player_data.h"

namespace driftle {

// The time trial: the game as driftle runs it, against a ghost; every run timed, its win offered
// as the best, the whole session kept.
struct Race {
    PlayerData data;
    Ghost ghost;
    std::string ghostName;
    bool followsBest = false;         // the ghost is the player's best, and a new best replaces it
    std::uint32_t sessionBest = 0;    // the session's fastest won run
    bool sessionBestIsABest = false;  // and whether it may be a best
    std::string verdict;              // of the current run, once it has won
    Medal medal = Medal::None;        // and its medal
    bool oldSnapshot = false;         // it won with a snapshot from before it began
    Deaths deaths;
    Splits splits;      // the current run's
    Splits bestSplits;  // the best's, from its demo
    Splits comparedTo;  // the best's as the current run began: what its splits are told against
};

// What a frame of the trial brought, for the window to show and sound.
struct TrialNews {
    int gatePassed = -1;  // the gate the run passed in this frame, or -1: the Gate cue's spot
    bool died = false;
    bool won = false;
};

// Notes a frame the live trial has run and ended in its log: deaths, gates, and a win judged.
TrialNews noteTrialFrame(Race& race, const SessionLog& log, const FrameRecord& record, bool won,
                         std::ostream& out);

// What the race races: the demo FILE, else the player's best, else the shipped winning flight.
// Traced from a fresh game beside the live one.
int chooseGhost(Race& race, const std::string& file);

// The current run has won: its time against the best, offered as the new best (said on `out`).
void judgeWin(Race& race, const SessionLog& log, std::ostream& out);

// Whether this event, once the current run has won, asks to replay it: a key other than R (which
// retries at once), Escape, F11 and the arrows (a player still steering).
bool asksReplay(const SessionLog& log, const InputEvent& event);

// The panel's lines: the run and its time; once won, its verdict; the best; the ghost; the deaths.
std::string panelLines(const Race& race, const SessionLog& log);

// The results at the end, in seconds and in frames: the ghost, the session's best run, the runs.
void printResults(std::ostream& out, const Race& race, const SessionLog& log);

}  // namespace driftle
