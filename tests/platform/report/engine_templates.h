/*
 * Holds report descriptions as JSON text, ready for a test to pass on; nothing here runs by
 * itself. A text names its tables by alias and folder, may add sorting, selection, links, groups
 * and formulas, and places objects in sections. Expressions refer to a column as {Alias.Field} and
 * to a named formula as {@Name}, so renaming an alias or formula means changing every expression
 * that uses it. The texts carry no table rows: a test has to supply data whose columns match. The
 * raw strings use the delimiter J because expressions such as "Sum({Spieler.Tore})" contain a
 * parenthesis followed by a quote, which would end a plain raw string.
 */
#pragma once
// The templates of the engine tests (kept out of the test file: moc misreads raw strings).

namespace templates {

inline const char* const kClubList = R"J({
          "tables": [{"alias": "Vereine", "folder": "Temp", "file": "Vereine.DB"}],
          "sort": ["{Vereine.VereinName}"],
          "selection": "{Vereine.Aktiv} = True",
          "formulas": {"Titel": "'Vereine'"},
          "sections": {
            "reportHeader": {"name": "kopf", "height": 10, "objects": [{"type": "field", "expr": "{@Titel}", "w": 100}]},
            "detail": {"name": "zeile", "height": 5, "objects": [{"type": "field", "expr": "{Vereine.VereinName}"}]}
          })J";

// Sum({Spieler.Tore}) stands both in the group footer and in the report footer, so only the place
// tells a club's total from the grand total. The sort names just the player; the club appears only
// as the group field, so bringing a club's rows together rests on the group and not on the sort
// list. GroupNumber is read in the detail, once per player, and not only in the group's own
// header.
inline const char* const kGroupsWithHeaderFooterAndCount = R"J({
          "tables": [{"alias": "Spieler", "folder": "Temp"}],
          "sort": ["{Spieler.Name}"],
          "groups": [{"field": "{Spieler.Verein}",
                      "header": {"name": "gk", "objects": [{"type": "field", "expr": "{Spieler.Verein}"}]},
                      "footer": {"name": "gf", "objects": [
                         {"type": "field", "expr": "ToText(Count({Spieler.Name})) + ' Spieler, ' + ToText(Sum({Spieler.Tore})) + ' Tore'", "w": 80}]}}],
          "sections": {
            "detail": {"name": "d", "objects": [{"type": "field", "expr": "ToText(GroupNumber) + ':' + {Spieler.Name}"}]},
            "reportFooter": {"name": "rf", "objects": [{"type": "field", "expr": "Sum({Spieler.Tore})"}]}
          }})J";

// Minimum and Maximum are applied to a number and to a text. The numeric results go through ToText
// before they are joined, while those of {Spieler.Name} are joined as they are, being text
// already. The detail has height 0 and no objects, so the visible output comes from the two
// footers. The averages ask for different second arguments, 1 in the group footer and 2 in the
// report footer.
inline const char* const kGroupAverageMinimumMaximum = R"J({
          "tables": [{"alias": "Spieler", "folder": "Temp"}],
          "sort": ["{Spieler.Name}"],
          "groups": [{"field": "{Spieler.Verein}",
                      "footer": {"name": "gf", "objects": [
                         {"type": "field", "expr": "ToText(Average({Spieler.Tore}), 1) + ' / ' + ToText(Minimum({Spieler.Tore}), 0) + ' / ' + ToText(Maximum({Spieler.Tore}), 0) + ' / ' + Minimum({Spieler.Name}) + ' / ' + Maximum({Spieler.Name})", "w": 120}]}}],
          "sections": {
            "detail": {"name": "d", "height": 0},
            "reportFooter": {"name": "rf", "objects": [{"type": "field", "expr": "ToText(Average({Spieler.Tore}), 2)"}]}
          }})J";

// Both groups use the field {Temp.Spieltag}, and only the second has a header. The field therefore
// cannot tell them apart; whatever addresses one of them has to go by its position in the list, so
// keep the order. In Qt's date notation dd.MM. turns 5 March into 05.03., and the capital MM
// matters because mm means minutes.
inline const char* const kGroupOverridesFromTheCaller = R"J({
          "tables": [{"alias": "Temp", "folder": "Temp"}],
          "groups": [{"field": "{Temp.Spieltag}"}, {"field": "{Temp.Spieltag}",
                      "header": {"name": "gk", "objects": [{"type": "field", "expr": "{Temp.Datum}", "format": "dd.MM."}]}}],
          "sections": {"detail": {"name": "d", "objects": [{"type": "field", "expr": "{Temp.Heim}"}]}}})J";

// The page break hangs on a formula whose text can be replaced. As written, {@NeueSeite} = 1
// becomes 0 = 1 and is false; with the formula text 1 it becomes 1 = 1 and is true. Keep the
// formula a bare number, since the condition compares it with a number and not with a quoted text.
// The report footer has height 0 and no objects, so it marks the end without needing room.
inline const char* const kNewPageAfterGroupByFormula = R"J({
          "tables": [{"alias": "Spieler", "folder": "Temp"}],
          "formulas": {"NeueSeite": "0"},
          "groups": [{"field": "{Spieler.Verein}", "newPageAfter": "{@NeueSeite} = 1"}],
          "sections": {"detail": {"name": "d", "objects": [{"type": "field", "expr": "{Spieler.Name}"}]},
                       "reportFooter": {"name": "ende", "height": 0}}})J";

// The page header reads {Liste.Nr}, so its text depends on which row is current when a page
// begins: with descending numbers, a page whose first row is 30 should say that it starts at 30.
// TotalPageCount in the footer is settled only once the last page has been laid out. Header and
// footer take 20 mm from each page, which is room for two detail rows. The sort entry is an object
// here because it carries a direction; a plain string names only the field.
inline const char* const kPageBreaksWithPageHeaderAndFooter = R"J({
          "tables": [{"alias": "Liste", "folder": "Temp"}],
          "sort": [{"field": "{Liste.Nr}", "descending": true}],
          "sections": {
            "pageHeader": {"name": "ph", "height": 10, "objects": [{"type": "field", "expr": "'ab Nr. ' + ToText({Liste.Nr})", "w": 60}]},
            "detail": {"name": "d", "height": 10, "objects": [{"type": "field", "expr": "{Liste.Nr}"}]},
            "pageFooter": {"name": "pf", "height": 10, "objects": [{"type": "field", "expr": "'Seite ' + ToText(PageNumber) + ' von ' + ToText(TotalPageCount)", "w": 60}]}
          }})J";

// Rows are 10 mm high so that page ends are easy to work out. On a body of 267 mm, 26 rows fill
// 260 mm and the 27th no longer fits. A club starting at row 21 thus fits with six rows, while a
// seventh would cross the page end. Changing the height shifts these limits and with them the row
// counts that a test needs.
inline const char* const kKeepTogether = R"J({
          "tables": [{"alias": "Spieler", "folder": "Temp"}],
          "sort": ["{Spieler.Nr}"],
          "groups": [{"field": "{Spieler.Verein}"}],
          "sections": {"detail": {"name": "d", "height": 10, "objects": [{"type": "field", "expr": "{Spieler.Nr}"}]}}})J";

// The two detail sections have opposite suppress conditions, so a club with Aktiv true keeps the
// first and one with false keeps the second. Within the first, row 1 gets the yellow background,
// row 2 is red and bold, and row 3 meets none of the special cases. Two formulas deliver nothing
// special in different ways: the colour falls back to crNoColor, the background has no Else branch
// at all. In the second section the town alone is suppressed for 'Naumburg'; the text beside it
// has no condition.
inline const char* const kSectionsWithSuppressAndConditionalFormatting = R"J({
          "tables": [{"alias": "Vereine", "folder": "Temp"}],
          "sort": ["{Vereine.VLfdNr}"],
          "selection": "{Vereine.VLfdNr} <= 3",
          "sections": {"detail": [
             {"name": "aktiv", "suppress": "NOT {Vereine.Aktiv}", "objects": [
                {"type": "field", "expr": "{Vereine.VereinName}", "color": "#000000",
                 "colorFormula": "If {Vereine.VLfdNr} = 2 Then crRed Else crNoColor",
                 "backgroundFormula": "If {Vereine.VLfdNr} = 1 Then Color(255, 255, 0)",
                 "boldFormula": "{Vereine.VLfdNr} = 2"}]},
             {"name": "inaktiv", "suppress": "{Vereine.Aktiv}", "objects": [
                {"type": "text", "text": "(inaktiv)"},
                {"type": "field", "expr": "{Vereine.Ort}", "x": 30, "suppress": "{Vereine.Ort} = 'Naumburg'"}]}
          ]}})J";

// Heim and Gast are two aliases of the same file, each linked through its own column of the match,
// so one match row needs two independent positions in StVereine.DB. Expressions must go by alias,
// as the file name would be ambiguous. One link is written bare and the other in braces; keep both
// spellings covered. The IsNull field speaks up only where no guest name is found. Ergebnis tests
// for >= 0, so 0 still counts as a score, while -1 gives an empty text.
inline const char* const kOneFileInTwoSlots = R"J({
          "tables": [{"alias": "Spielplan", "folder": "Temp"},
                     {"alias": "Heim", "folder": "Temp", "file": "StVereine.DB"},
                     {"alias": "Gast", "folder": "Temp", "file": "StVereine.DB"}],
          "links": [{"from": "Spielplan.Verein1", "to": "Heim.StaffNr"}, {"from": "{Spielplan.Verein2}", "to": "{Gast.StaffNr}"}],
          "sort": ["{Spielplan.SpielNr}"],
          "formulas": {"Ergebnis": "If {Spielplan.ToreV1} >= 0 Then ToText({Spielplan.ToreV1}) + ' : ' + ToText({Spielplan.ToreV2}) Else ''"},
          "sections": {"detail": {"name": "d", "objects": [
              {"type": "field", "expr": "{Heim.VereinName} + ' - ' + {Gast.VereinName}", "w": 60},
              {"type": "field", "expr": "If IsNull({Gast.VereinName}) Then {Heim.VereinName} + ' - ?' Else ''", "x": 60},
              {"type": "field", "expr": "{@Ergebnis}", "x": 100}]}}})J";

// Vereine is listed first, yet the link runs from Adressen to Vereine, so list order and link
// direction point to different leading tables. The "driving" entry names neither of them but
// @selection. The detail prints only formulas and no column, so what it shows depends on the
// formula texts in force for each row.
inline const char* const kDrivingTableFromSelection = R"J({
          "tables": [{"alias": "Vereine", "folder": "Temp"}, {"alias": "Adressen", "folder": "Temp"}],
          "links": [{"from": "Adressen.AdrVerein", "to": "Vereine.VLfdNr"}],
          "driving": "@selection",
          "formulas": {"Name": "''", "Verein": ""},
          "sections": {"detail": {"name": "d", "objects": [
             {"type": "field", "expr": "{@Name}"}, {"type": "field", "expr": "{@Verein}", "x": 40}]}}})J";

// The subreport has no selection of its own; only the link from {Vereine.VLfdNr} to {Vereine2.VNr}
// narrows its rows to the current club. It starts at y 6 and its rows are 4 high, so one row ends
// at 10, two at 14 and three at 18, past the y 14 of the closing text. The number of linked rows
// thus decides whether that text must give way.
inline const char* const kSubreportRowsFollowTheLink = R"J({
          "tables": [{"alias": "Vereine", "folder": "Stammdaten"}],
          "sort": ["{Vereine.VLfdNr}"],
          "selection": "{Vereine.VLfdNr} <= 2",
          "subreports": [{"name": "Funktionaere",
             "tables": [{"alias": "Vereine2", "folder": "Stammdaten"}],
             "sort": ["{Vereine2.Name}"],
             "formulas": {"Vorsatz": "'- '"},
             "sections": {"detail": {"name": "sd", "height": 4, "objects": [
                {"type": "field", "expr": "{@Vorsatz} + {Vereine2.Funktion} + ': ' + {Vereine2.Name}", "w": 80}]}}}],
          "sections": {"detail": {"name": "d", "height": 20, "objects": [
             {"type": "field", "expr": "{Vereine.VereinName}"},
             {"type": "subreport", "subreport": "Funktionaere", "x": 10, "y": 6, "h": 4,
              "links": [{"main": "{Vereine.VLfdNr}", "sub": "{Vereine2.VNr}"}]},
             {"type": "text", "text": "Ende", "y": 14}]}}})J";

// Each club with the district of its town (a linked table) and the pitches of its town (a
// subreport linked on the town).
inline const char* const kEmptyLinkValuesLinkNothing = R"J({
          "tables": [{"alias": "Vereine", "folder": "Stammdaten"}, {"alias": "Orte", "folder": "Stammdaten"}],
          "links": [{"from": "Vereine.Ort", "to": "Orte.Ort"}],
          "sort": ["{Vereine.VLfdNr}"],
          "selection": "{Vereine.VLfdNr} = 1 OR {Vereine.VLfdNr} = 4",
          "subreports": [{"name": "Plaetze",
             "tables": [{"alias": "Plaetze", "folder": "Stammdaten"}],
             "sections": {"detail": {"name": "sd", "height": 4, "objects": [
                {"type": "field", "expr": "{Plaetze.Platz}", "w": 80}]}}}],
          "sections": {"detail": {"name": "d", "height": 10, "objects": [
             {"type": "field", "expr": "{Vereine.VereinName}"},
             {"type": "field", "expr": "{Orte.Kreis}", "x": 40},
             {"type": "subreport", "subreport": "Plaetze", "x": 10, "y": 5, "h": 4,
              "links": [{"main": "{Vereine.Ort}", "sub": "{Plaetze.Ort}"}]}]}}})J";

// 25 lines of 10 mm fill 250 of the body's 267 mm; the list below them needs 20 mm. KEEP is
// replaced by true or false.
inline const char* const kSectionKeptTogetherWithItsSubreport = R"J({
          "tables": [{"alias": "Liste", "folder": "Temp"}],
          "sort": ["{Liste.Nr}"],
          "subreports": [{"name": "Wechsel",
             "tables": [{"alias": "Wechsel", "folder": "Temp"}],
             "sort": ["{Wechsel.Minute}"],
             "sections": {"reportHeader": {"name": "wk", "height": 5, "objects": [{"type": "text", "text": "Auswechslungen"}]},
                          "detail": {"name": "wz", "height": 5, "objects": [{"type": "field", "expr": "{Wechsel.Minute}"}]}}}],
          "sections": {"detail": {"name": "d", "height": 10, "objects": [{"type": "field", "expr": "{Liste.Nr}"}]},
                       "reportFooter": {"name": "wechsel", "height": 1, "keepTogether": KEEP, "objects": [
                          {"type": "subreport", "subreport": "Wechsel", "x": 0, "y": 0.5, "h": 0.5}]}}})J";

// {@PlanID} narrows the matches and both header lists, so replacing that one formula switches all
// three together. Row and column headings come from StVereine and not from the matches. In a cell,
// ToreV1 of -5 gives 'ausg.', 0 or more gives the score, and another negative number such as -1
// leaves it empty. With 12 teams the grid is 40 + 12 * 10 = 160 wide and 6 + 12 * 6 = 78 high, far
// beyond the section's height of 10.
inline const char* const kCrossTabCells = R"J({
          "page": {"orientation": "landscape"},
          "tables": [{"alias": "Spielplan", "folder": "Temp"}, {"alias": "StVereine", "folder": "Temp"}],
          "sort": ["{Spielplan.SpielNr}"],
          "formulas": {"PlanID": "0",
                       "Zelle": "If {Spielplan.ToreV1} = -5 Then 'ausg.' Else If {Spielplan.ToreV1} >= 0 Then ToText({Spielplan.ToreV1}) + ':' + ToText({Spielplan.ToreV2}) Else ''"},
          "selection": "{Spielplan.PlanID} = {@PlanID}",
          "sections": {"reportHeader": {"name": "rh", "height": 10, "objects": [
             {"type": "crosstab", "rowField": "{Spielplan.Verein1}", "columnField": "{Spielplan.Verein2}", "cell": "{@Zelle}",
              "headerWidth": 40, "cellWidth": 10, "cellHeight": 6, "headerHeight": 6, "diagonal": "#c0c0c0",
              "rowHeaders": {"table": "StVereine", "key": "{StVereine.StaffNr}", "filter": "{StVereine.PlanID} = {@PlanID}",
                             "label": "ToText({StVereine.StaffNr}) + ' - ' + {StVereine.VereinName}"},
              "columnHeaders": {"table": "StVereine", "key": "{StVereine.StaffNr}", "filter": "{StVereine.PlanID} = {@PlanID}"}}]},
            "reportFooter": {"name": "rf", "objects": [{"type": "text", "text": "Ende"}]}}})J";

// The grid fills an A4 portrait sheet: 3 * 70 = 210 wide and 0.5 + 8 * 37 = 296.5 of 297 high,
// which is why all margins are 0. The second row of labels starts at 0.5 + 37 = 37.5. Both detail
// sections belong to one label and need 9 + 6 = 15 of its 37, and the fields end at 5 + 60 = 65,
// inside the width of 70.
inline const char* const kLabelPlacement = R"J({
          "page": {"margins": {"left": 0, "top": 0, "right": 0, "bottom": 0}},
          "tables": [{"alias": "Adressen", "folder": "Temp"}],
          "sort": ["{Adressen.Nr}"],
          "labels": {"columns": 3, "rows": 8, "width": 70, "height": 37, "left": 0, "top": 0.5},
          "sections": {"detail": [{"name": "l1", "height": 9, "objects": [{"type": "field", "expr": "{Adressen.Name}", "x": 5, "y": 3, "w": 60}]},
                                  {"name": "l2", "height": 6, "objects": [{"type": "field", "expr": "{Adressen.Nr}", "x": 5, "w": 60}]}]}})J";

// Without tables there is no row to read, so the expressions use formulas only. {@SpGes} is joined
// to a text, so a replacement formula should yield text too, written with its own single quotes.
inline const char* const kTemplateWithoutTablesRendersOnce = R"J({
          "formulas": {"Liga": "''", "SpGes": "''"},
          "sections": {"reportHeader": {"name": "k", "objects": [{"type": "field", "expr": "{@Liga}", "w": 80}]},
                       "detail": {"name": "d", "objects": [{"type": "field", "expr": "'Spiele: ' + {@SpGes}", "w": 80}]}}})J";

// The box is exactly as high as its section, 5 each, so the first line that does not fit already
// needs more than the section offers. The text comes from a formula that must be replaced by
// something longer than a 40 wide line, or nothing grows.
inline const char* const kCanGrowTextPushesTheSectionDown = R"J({
          "formulas": {"EndeText": "''"},
          "sections": {"detail": [{"name": "memo", "height": 5, "objects": [{"type": "field", "expr": "{@EndeText}", "w": 40, "h": 5, "canGrow": true}]},
                                  {"name": "danach", "objects": [{"type": "text", "text": "danach"}]}]}})J";

// A contact's name wraps in its narrow box; his phone numbers stand below its first line.
inline const char* const kWrappedFieldPushesWhatLiesBelow = R"J({
          "formulas": {"Name": "''"},
          "sections": {"detail": [{"name": "kontakt", "height": 9, "objects": [
                          {"type": "field", "expr": "{@Name}", "w": 30, "canGrow": true},
                          {"type": "text", "text": "Tel. 0211 123456", "x": 35, "y": 0, "w": 40},
                          {"type": "text", "text": "mobil 0171 123456", "y": 4.2, "w": 60}]},
                                  {"name": "danach", "objects": [{"type": "text", "text": "danach"}]}]}})J";

// A note wraps below a name that wraps, and the signature line stands below both.
inline const char* const kChainedPush = R"J({
          "formulas": {"Name": "''", "Notiz": "''"},
          "sections": {"detail": [{"name": "kette", "height": 13.5, "objects": [
                          {"type": "field", "expr": "{@Name}", "w": 30, "canGrow": true},
                          {"type": "field", "expr": "{@Notiz}", "y": 4.5, "w": 30, "canGrow": true},
                          {"type": "text", "text": "Unterschrift", "y": 9, "w": 30}]},
                                  {"name": "danach", "objects": [{"type": "text", "text": "danach"}]}]}})J";

// The JSON is well formed; the fault lies in the formula, which opens a parenthesis and ends after
// the plus sign.
inline const char* const kFaultsBecomeGermanMessages = R"({"formulas": {"Titel": "(1 + "}})";

// No other template uses the object type diagramm.
inline const char* const kFaultsBecomeGermanMessages2 =
    R"({"sections": {"detail": {"objects": [{"type": "diagramm"}]}}})";

// The fault depends on the data folder: it exists only while Temp holds no table of this name.
inline const char* const kFaultsBecomeGermanMessages3 =
    R"({"tables": [{"alias": "Fehlt", "folder": "Temp"}]})";

// The expression parses without trouble and fails only when it is evaluated, so the detail has to
// be rendered.
inline const char* const kFaultsBecomeGermanMessages4 =
    R"({"sections": {"detail": {"objects": [{"type": "field", "expr": "1 / 0"}]}}})";

// Formula A refers to itself. Each reference is valid on its own; the circle shows only when the
// detail field asks for the value.
inline const char* const kFaultsBecomeGermanMessages5 =
    R"({"formulas": {"A": "{@A} + 1"}, "sections": {"detail": {"objects": [{"type": "field", "expr": "{@A}"}]}}})";

// The file names are relative, so the result depends on the folder they are resolved against. The
// objects keep apart, at x 0 to 40, 50 to 90 and 100 to 120, with the line below them at y 25, so
// each can be checked on its own.
inline const char* const kPictures = R"J({
  "sections": {"detail": {"name": "d", "height": 30, "objects": [
    {"type": "picture", "file": "Bilder/Platz.png", "w": 40, "h": 20},
    {"type": "picture", "file": "Bilder/fehlt.png", "x": 50, "w": 40, "h": 20},
    {"type": "box", "x": 100, "w": 20, "h": 10, "background": "#00ff00"},
    {"type": "line", "y": 25, "w": 120, "border": 0.5}]}}})J";

} // namespace templates
