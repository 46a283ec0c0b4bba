#pragma once

class QAccessibleInterface;
class QWidget;

namespace lm::design::widgets {

// A screen reader tells an option's place ("1 of 2") among the children of the option's parent.
// Qt tells every widget of a frame as a child of it, so the captions beside two options, or the
// options a window hides, were counted with them. A frame that holds other widgets besides its
// options, or hides some of them, is told here with its shown options gathered into one part of
// its own, where its first option stands: a part without name or words, which a reader passes
// over as it says where the focus is, and which each of the frame's options tells as its parent.
// The frame is told otherwise as Qt tells it: its role, its title, its relations. The options are
// its radio buttons, or where it has none, the choices that tell themselves as options (the
// sketches to pick from of a Pressable set).

/// Tells every group box that cannot be checked itself as above, those made before too. Called
/// once Qt's own interfaces are installed (installControlBehaviour does).
void installOptionFrameInterface();

/// The part of its frame that the option `option` (a radio button or a choice told as one) is told
/// to stand in, or nullptr where it is told as a child of its parent, as Qt tells it (a check
/// box, an option of a frame that holds its shown options only, an option outside a group box).
QAccessibleInterface *optionSetOf(const QWidget *option);

} // namespace lm::design::widgets
