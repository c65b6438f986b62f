#pragma once
// Typing into a selection box works the same with its list open or closed. With the list open
// the typed characters find an entry and Enter or a click picks it; Qt's closed box instead picks
// ("activated") at every character, so a window that moves on at a pick (the card minute hands
// the focus to "Grund") took "7" of "75" and the "5" went elsewhere. In a closed box of our
// windows typed characters only find the entry; the pick comes once, with Enter or when the
// user leaves the box. What is typed finds the first entry from the top that begins with all of
// it, blanks included, as long as the keys follow each other (Backspace takes the last one back);
// a text that begins no entry is said in the status line and the box keeps its entry. Arrow keys
// and the wheel pick at once, as before.
class QWidget;

namespace ui::detail {

// Installs the rule for every selection box of the program's windows (once; the window bases
// call it).
void installTypedPicks();

// Picks the entry typed into a closed box of `window` that is not picked yet (before the window
// saves or closes).
void pickTypedIn(QWidget* window);

} // namespace ui::detail
