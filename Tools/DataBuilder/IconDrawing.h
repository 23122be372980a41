#pragma once

// Icons drawn at build time from a few flat shapes, so that an item's
// picture is text beside the level that holds the item and comes out the
// same, pixel for pixel, on every build. An ".icons" description:
//
//   {"size": 48,                                   // pixels on a side
//    "parts": {"Key": [shapes]},                   // shapes icons reuse
//    "icons": {"Brass Key": [{"part": "Key", "fill": "#f2b34c"}],
//              "Bell": [{"polygon": [14, 34, 18, 12, 30, 12, 34, 34], "fill": "#e0a030", "shade": 0.1},
//                       {"circle": [24, 38, 4], "fill": "#8a5a20"}]}}
//
// Each icon is its shapes painted in order, point (0, 0) its top-left
// corner, y down, at 4 x 4 samples a pixel. A shape is one of
//   "circle": [x, y, r]          "ellipse": [x, y, rx, ry]
//   "box": [x, y, w, h] (+ "round": r)
//   "polygon": [x1, y1, x2, y2, ...]
//   "segment": [x1, y1, x2, y2] (+ "width": w, a stroke with round ends)
//   "gear": [x, y, outer, root, teeth]      "star": [x, y, outer, inner, points]
//   "part": name (+ "at": [dx, dy], "scale": s, "turn": degrees about the
//           icon's centre; its "fill" given here paints every shape of it)
// with "fill" (#rrggbb or #rrggbbaa), "line" (a colour drawn "width"
// pixels inside the shape's edge), "minus" (shapes cut out of this one) and
// "shade" (lighter at the top and darker at the bottom by that fraction,
// as the hand-drawn sprites are).

#include "Tools/DataBuilder/Description.h"
#include "Tools/DataBuilder/ImagePacking.h"

#include <string>
#include <vector>

namespace DataBuilder
{
// The icons of a description file, each an RGBA32 image named by its key;
// false with the error placed in the file.
bool DrawIconsFile(const std::string& path, std::vector<PackedImage>& out, BuildError& error);

// The same from a description already read (its places name the file).
bool DrawIcons(const Value& description, std::vector<PackedImage>& out, BuildError& error);
} // namespace DataBuilder
