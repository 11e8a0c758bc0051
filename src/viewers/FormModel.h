// The form controls of the page shown (input, select, textarea) as data:
// kind, id, attributes, text, checked state, chosen entry, colours, read-only
// and hidden. The exam logic, the answers carried to the report, the state
// dump and the script runner read and change the page's controls here; the
// page engine draws them and tells the model what the user changed.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "HtmlFormScanner.h"

namespace kv {

class TFormModel : public QObject {
  Q_OBJECT

 public:
  using TKind = THtmlControlKind;

  struct TControl {
    int Index = 0;                          // document order
    TKind Kind = TKind::Other;
    QString Id;                             // the element's id attribute ("" when none)
    QString Name;                           // the element's name attribute
    std::map<QString, QString> Attributes;  // every attribute, names lower-case
    QStringList Entries;                    // of a list
    QString Text;        // a field's text, a button's caption, the value a radio, check box or hidden input sends
    bool Checked = false;
    int Selection = -1;  // the chosen entry of a list
    bool Disabled = false;
    bool ReadOnly = false;
    bool Hidden = false;  // hidden by HideElement: it takes no room on the page
    bool Blank = false;   // shown as no field at all: no border, white, empty
    QColor Background;    // set by SetColors (invalid: the look's own)
    QColor TextColor;
  };

  // The controls of a new page, from the elements its scan found, in document order.
  void Reset(const std::vector<THtmlFormElement>& elements);
  const std::vector<TControl>& Controls() const { return FControls; }

  // The text of a field, the chosen entry's text of a list, a button's
  // caption, the value the others send.
  QString Text(int index) const;
  // A list chooses the entry with that text (none has it: the choice stays).
  void SetText(int index, const QString& text);
  bool Checked(int index) const;
  // A radio button checked unchecks the others of its name.
  void SetChecked(int index, bool checked);
  int Selection(int index) const;
  void SetSelection(int index, int entry);
  void SetColors(int index, const QColor& background, const QColor& text);
  void SetReadOnly(int index, bool readOnly);
  bool ReadOnly(int index) const;
  // Makes a field look like none: no border, white, empty.
  void Blank(int index);
  // Hides the element with that id; false when there is none.
  bool HideElement(const QString& id);
  // The index of the control with that id, -1 when none.
  int IndexOfId(const QString& id) const;
  // Asks the page to be laid out again (after controls changed size or visibility).
  void Relayout();

  static QString KindName(TKind kind);  // "text", "radio", "checkbox", "select", "textarea", "other"

 signals:
  // A new page's controls.
  void Replaced();
  // A control's state changed.
  void Changed(int index);
  void RelayoutRequested();

 private:
  TControl* At(int index);
  const TControl* At(int index) const;

  std::vector<TControl> FControls;
};

}  // namespace kv
