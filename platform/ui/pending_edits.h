#pragma once
// Edits a window holds that are not stored yet, and the one question about them. The window's
// close and every control that reloads its data ask it first:
//
//   m_offen.setQuestion("Die eingegebenen Ergebnisse wurden noch nicht gespeichert. ...",
//                       "Daten speichern");
//   m_offen.setPending([this] { return m_sitzung.speichernOffen; });
//   m_offen.setStore([this] { btnSpeichernClick(); return !m_sitzung.speichernOffen; });
//   m_offen.setDiscard([this] { m_sitzung.speichernOffen = false; });
//   m_offen.watch(cmbLiga);                         // remembers the entry shown before a choice
//   void HzOptClick() { if (!m_offen.settle(HzOpt)) return; ... reload ... }
//
// "Ja" stores and goes on, "Nein" discards and goes on, "Abbrechen" stays: what was typed is
// kept and the control the user changed shows again what it showed before.
//
// Where the typed texts are the edits, the boxes themselves tell what is pending:
//
//   m_offen.setQuestion(ui::PendingEdits::unsaved("Die eingegebenen Namen"), "Daten speichern");
//   m_offen.watchTexts({Edit1, Edit2});
//   void ListeFuellen() { ... fill the boxes ...; m_offen.shown(); }   // and after each store
#include "platform/ui/prompt.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

namespace ui {

class PendingEdits {
public:
    // The buttons are the window's own: "Ja"/"OK" stores, "Nein" discards, "Abbrechen" stays.
    void setQuestion(const QString& text, const QString& caption, Icon icon = Icon::Question,
                     Buttons buttons = Yes | No | Cancel);
    // A question whose text depends on what is pending (the match day shown, say).
    void setQuestion(std::function<QString()> text, const QString& caption, Icon icon = Icon::Question,
                     Buttons buttons = Yes | No | Cancel);
    // The question's text for edits not stored yet: `what` ("Die eingegebenen Namen") "wurden noch
    // nicht gespeichert.", then what each answer does.
    static QString unsaved(const QString& what);
    void setPending(std::function<bool()> pending) { m_pending = std::move(pending); }
    // Stores the edits; false when they were not stored (the window said why), so nothing goes on.
    void setStore(std::function<bool()> store) { m_store = std::move(store); }
    void setDiscard(std::function<void()> discard) { m_discard = std::move(discard); }

    // What setPending() tells, or a watched box that shows other than at the last shown().
    bool pending() const { return (m_pending && m_pending()) || textsChanged(); }

    // Boxes whose text is an edit (line edits, spin boxes, selection boxes, multi-line boxes): each is
    // pending while it shows other than it showed at the last shown().
    void watchTexts(const QList<QWidget*>& boxes);
    // The watched boxes show what is stored (after filling them or storing what they show).
    void shown();
    // Stores what is pending, as "Ja" does, without asking; true when nothing is pending or it was
    // stored.
    bool store() const { return !pending() || stored(); }
    // Makes this the save of the window holding `owner` (its ui::Window::saveInput()); `owner` is
    // the widget that holds these edits and lives as long as they do.
    void answerSaveOf(QWidget* owner) const;
    // Nothing pending, or stored ("Ja") or discarded ("Nein"): true, the caller goes on.
    // "Abbrechen" or a store that failed: false, the caller changes nothing.
    bool settle() const;
    // As settle(), for a check box the user just ticked or cleared: staying puts it back.
    bool settle(QAbstractButton* clicked) const;
    // As settle(), for a combo box the user just chose in: staying shows the entry it showed
    // before (the box must be watched).
    bool settle(QComboBox* chosen) const;
    // As settle(), for a list the user just clicked: staying makes the row current again that was
    // current before (the list must be watched).
    bool settle(QListWidget* clicked) const;

    // As settle(), for a control whose change the window puts back itself from what it shows
    // (a list of several choices, a date box): staying runs `putBack`.
    bool settle(const std::function<void()>& putBack) const;

    // Remembers, for settle(), the entry or row a box or list showed before each change.
    void watch(QComboBox* box);
    void watch(QListWidget* list);

private:
    bool stored() const;
    bool textsChanged() const;
    QStringList texts() const;

    QList<QPointer<QWidget>> m_boxes;
    QStringList m_shown;
    std::function<QString()> m_text;
    QString m_caption;
    Icon m_icon = Icon::Question;
    Buttons m_buttons = Yes | No | Cancel;
    std::function<bool()> m_pending;
    std::function<bool()> m_store;
    std::function<void()> m_discard;
};

} // namespace ui
