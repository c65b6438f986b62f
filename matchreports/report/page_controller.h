#pragma once
// The four pages of the match-report window and the rule that a page is stored when it is left.
// The window hands its pages to the controller through one interface; a page knows how to load
// the match shown, store itself and what to do when it becomes the page shown.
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

class SeitenSteuerung {
public:
    static constexpr int kSeiten = 4;

    // Page 1 line-up, 2 substitutions, 3 goals, 4 text and outputs.
    void setSeite(int nr, BerichtSeite* seite);
    BerichtSeite* seite(int nr) const;
    int aktSeite() const { return m_akt; }

    // The whole reload of the match shown (BerichtLaden): every page loads.
    void allesLaden();
    // Before a change of match, a print and closing: stores the page shown.
    void aktuelleSpeichern();
    // Before a change of club, the takeover and the graphic report: stores pages 1 to 3 only.
    void aktuelleSpeichernOhneText();
    // A page button. Stores the page being left (the line-up also when "Bericht" is pressed while
    // it is shown, so its edits survive the reload), then shows page `nr`; the line-up and the
    // text page reload the match.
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
