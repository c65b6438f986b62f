#pragma once
// The four pages of the match-report window and the rule that a page is stored when it is left.
// The window hands its pages to the controller through one interface; a page knows how to load
// the match shown, store itself and what to do when it becomes the page shown.
//
// Every store of the window is one save point: whatever it writes (the page, players removed with
// their goals, the recount of both clubs' minutes, a text rewritten whole) goes into one
// transaction, so a crash leaves the report wholly as it was before or after.
#include "platform/ui/prompt.h"

#include <QString>
#include <array>
#include <functional>

namespace bericht {

class BerichtSeite {
public:
    virtual ~BerichtSeite() = default;
    // Loads the page's part of the match shown (part of BerichtLaden).
    virtual void laden() = 0;
    // Stores the page. A page may ask first; a declined save does not stop the change.
    virtual void speichern() = 0;
    // Runs after the page became the page shown.
    virtual void betreten() {}
    // The toolbar's delete button while the page is shown.
    virtual void loeschen() {}
};

// Runs `schritte` as one transaction over the report's tables. Save points nest: an inner one
// joins the outer. Messages given through melden() meanwhile are shown once it has committed, so
// no message box waits while the tables are held. An exception rolls everything back.
void speicherpunkt(const std::function<void()>& schritte);
// A warning or note of a store: shown at once outside a save point, else after its commit.
void melden(const QString& text, const QString& caption, ui::Icon icon);

class SeitenSteuerung {
public:
    static constexpr int kSeiten = 4;

    // Page 1 line-up, 2 substitutions, 3 goals, 4 text and outputs.
    void setSeite(int nr, BerichtSeite* seite);
    BerichtSeite* seite(int nr) const;
    int aktSeite() const { return m_akt; }

    // The whole reload of the match shown (BerichtLaden): every page loads.
    void allesLaden();
    // Before a change of match or club, a print, the takeover, the graphic report and closing:
    // stores the page shown, the text page included.
    void aktuelleSpeichern();
    // A page button. Stores the page being left (the line-up and the text also when their own
    // button is pressed while they are shown, so the edits survive the reload), then shows page
    // `nr`; the line-up and the text page reload the match.
    void wechseln(int nr);
    // After a reload or takeover the page shown is set without saving.
    void setAktSeite(int nr) { m_akt = nr; }

    // The window shows the widget of page `nr`.
    std::function<void(int nr)> anzeigen;

private:
    std::array<BerichtSeite*, kSeiten + 1> m_seiten{};
    int m_akt = 1;
};

} // namespace bericht
