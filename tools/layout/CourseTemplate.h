#pragma once
// Writes a course layout as an object template: one track object per lane run, the hazards and
// pickups on them, a finish gate (with its checkpoint) per station, the start, and the dark
// stretches. One object a line, so a change to a layout shows as a change to a few lines.

#include <string>

#include "tools/layout/CourseLayout.h"

namespace tools {

// The template's file text.
std::string CourseTemplateText(const CourseLayout& course);

// Names in the template that a planet scene refers to.
std::string StartName();              // the first station's start
std::string FinishName(int station);  // station 0, 1, ...: its finish gate ("Station 1 End")
std::string LaneName(int lane);       // L2, L1, C, R1, R2

}  // namespace tools
