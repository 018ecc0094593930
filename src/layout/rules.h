#pragma once
// The layout's rule constants, each named once with its reason. The README's "The frame layout"
// gives the rules they serve and the published sources where there are any.

#include <algorithm>

#include "layout/layout.h"

namespace layout::rules {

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
inline constexpr int kMaxDrop = kRodLengths.back();  // no rod reaches further

}  // namespace layout::rules
