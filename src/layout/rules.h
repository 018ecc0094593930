#pragma once
// The layout's rule constants, each named once with its reason. The README's "The frame layout"
// gives the rules they serve and the published sources where there are any. The window, the plan
// and the command-line tool read their ranges and defaults from here too.

#include <algorithm>
#include <array>

namespace layout::rules {

// ---- what is bought ----
inline constexpr int kSheetLength = 2500;  // the 1200x2500x12.5 board, its long side along the mains
inline constexpr int kSheetWidth = 1200;   // and its short side across them
inline constexpr std::array<int, 2> kBarLengths = {3000, 4000};  // ПП and ПН are sold in these bars
inline constexpr int kDefaultBarLength = 3000;  // the common bar, and the one the norms count in
// Spring hangers' rods are sold in these lengths; the shortest that reaches the drop is bought.
inline constexpr std::array<int, 4> kRodLengths = {500, 750, 1000, 1500};
inline constexpr int kMaxDrop = kRodLengths.back();  // no rod reaches further

// ---- the frame cell ----
inline constexpr int kMainSpacingStandard = 1200;   // c of the 1200x500 cell: a main under every sheet's long edge
inline constexpr int kMainSpacingReinforced = 600;  // c of the 600x500 cell: one more main under each sheet's middle
inline constexpr int kCarryingSpacing = 500;        // b of both cells: no 12.5-mm board spans more

// ---- hangers' spacing (the largest gap along a main) ----
// Also the longest a row may span from guide to guide in a room with no main across: a ПП spans
// no further between its supports than a main between its hangers (over it, a main goes along
// the room's middle).
inline constexpr int kDefaultHangerSpacingStandard = 900;     // the safe side of the system's 1200 for a 1200 cell
inline constexpr int kDefaultHangerSpacingReinforced = 1000;  // mains twice as dense, each carries half the board
inline constexpr int kMinHangerSpacing = 300;   // closer hangers cannot keep clear of the crossings and the sleeves
inline constexpr int kMaxHangerSpacing = 1200;  // the system's own spacing: no main spans further

// ---- profiles and walls ----
inline constexpr int kWallGap = 5;         // a profile's end stops this short of the wall, so it fits in
inline constexpr int kMainHalfWidth = 30;  // ПП 60x27: its face is 30 mm either side of the axis
inline constexpr int kMinEndPiece = 300;   // a shorter end piece of a main or a guide does not sit firm
inline constexpr int kMinInsert = 150;     // a shorter insert cannot take its connector and screws
inline constexpr int kMinMainToWall = 100; // the insert's end and the guide need the room between
// No main nearer a wall than this: kMinMainToWall, and the room for the shortest insert beside it.
inline constexpr int kMainWallClear = std::max(kMinMainToWall, kWallGap + kMinInsert + kMainHalfWidth);
inline constexpr int kWallGapSlack = 100;  // a wall may stand at most c + this from the nearest main

// ---- carrying rows ----
inline constexpr int kFarWallClear = 100;  // no row nearer the far wall: the sheet's end is on the guide there

// ---- extension joints ----
inline constexpr int kJointRowClear = 150;      // the sleeve and a connector cannot share a spot of a main
inline constexpr int kNeighbourJoints = 900;    // neighbouring mains' joints staggered, not in one line
inline constexpr int kJointHangerReach = 150;   // a hanger at (near) every splice: no joint mid-span
inline constexpr int kSleeveClear = 75;         // half the 110-mm sleeve and half a hanger's foot
inline constexpr int kJointHangerOffset = 100;  // the joint's own hanger: clear of the sleeve, within reach

// ---- hangers ----
inline constexpr int kHangerRowClear = 100;  // the hanger's legs and the insert's end need the same face

// A joint only between rows this far apart: on one side of it there is then room for its hanger
// clear of the sleeve and of the crossing.
inline constexpr int kMinJointRowGap = 2 * (kHangerRowClear + kSleeveClear);

// ---- sheets ----
inline constexpr int kMinStrip = 300;          // a narrower strip or shorter piece of board cannot be fixed well
inline constexpr int kStagger = 1000;          // neighbouring bands' end joints shift by this much
inline constexpr int kMinOffcutLength = 500;   // a shorter offcut is not worth keeping
inline constexpr int kScrewPitch = 170;        // 25-mm screws at most this far apart along a profile

// ---- fixings ----
inline constexpr int kDowelFromEnd = 50;  // a dowel near each end of a guide piece (at most 100 mm)
inline constexpr int kDowelPitch = 500;   // and none further apart than this
inline constexpr int kScrewsPerConnector = 8;     // two each for its four tabs
inline constexpr int kScrewsPerDirectHanger = 2;  // one through each leg into the main
inline constexpr int kScrewsPerSpringHanger = 0;  // the clip snaps onto the main
inline constexpr int kScrewsPerExtension = 4;     // two into each main's end
inline constexpr int kAnchorsPerDirectHanger = 2; // one through each of its holes
inline constexpr int kAnchorsPerSpringHanger = 1; // the rod's one fixing

// ---- the room ----
inline constexpr int kMinSide = kMinStrip;  // a narrower room is all sliver: no strip of board there could be fixed
inline constexpr int kMaxSide = 200000;     // the largest hall laid: some 300 000 parts in some 30 ms

}  // namespace layout::rules
