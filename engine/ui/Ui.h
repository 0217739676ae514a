#pragma once
// The interface module in one include:
//   Canvas.h, UIRect.h   canvases with their scaling, and the layout of elements in them
//   Screen.h, Cursor.h   screen size and mouse cursor
//   Text.h, Image.h      what elements draw (Graphic.h is their shared part)
//   Button.h, Slider.h, Dropdown.h   widgets the pointer works (Selectable.h, WidgetEvent.h)
//   TextMesh.h           text in the 3D world
//   GUI.h                the immediate-mode label, inside OnGUI
//   UiSystem.h           pointer and touch dispatch, the frame's draw list (UiDrawList.h)
//                        and where it goes (UiBackend.h); PointerTarget.h what it presses
//   PointerAction.h      press, release, click or set by object path (scripts and tools)
//   LogMessage.h         logs a designer-set message: a target for callback lists
//   Dismiss.h            closes, hides or shows an object from a callback list

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Dismiss.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/LogMessage.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Makes every interface component known to scene and template files.
void RegisterUiComponents();

}  // namespace engine
