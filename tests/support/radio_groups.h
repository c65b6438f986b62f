#pragma once
// Choosing in a radio group as the user does, for window tests.
namespace widgets {
class RadioGroup;
}

namespace testsupport {

// Chooses item `index` of a radio group: a click on its button when it is not chosen already. A
// button the click does not choose (a disabled one) fails the test.
void chooseItem(widgets::RadioGroup* group, int index);

} // namespace testsupport
