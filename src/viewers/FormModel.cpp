/*
 * Turns the form elements a page scan found into controls kept by index, and holds their state:
 * text, checked state, chosen entry, colours, read-only, blank and hidden. Reset builds the
 * controls in document order, so a control's Index equals its slot in the vector. It then settles
 * the radio groups and emits Replaced. Every accessor and setter finds its control through At,
 * which gives null for an index out of range, so a bad index is ignored or reads as empty. Setters
 * that change something emit Changed with the index, and HideElement also asks for a new layout.
 */
#include "FormModel.h"

#include <algorithm>

#include "HtmlFormScanner.h"

namespace kv {
namespace {

using TKind = TFormModel::TKind;

QString Attribute(const std::map<QString, QString>& attributes, const QString& name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? QString() : found->second;
}

int SelectedOption(const std::vector<THtmlOption>& options) {
  // The last option marked wins, as in browsers; without one the first is chosen.
  const auto selected = std::find_if(options.rbegin(), options.rend(), [](const THtmlOption& o) { return o.Selected; });
  // Counts from the end: with three options and the second selected, the reverse iterator is
  // rbegin()+1, so rend() minus it is 2 and the index is 1.
  if (selected != options.rend()) return static_cast<int>(options.rend() - selected) - 1;
  return options.empty() ? -1 : 0;
}

// Reads id, name, disabled and readonly from the converted copy of the attributes; a textarea
// takes its content, a list its options, and any other kind its value attribute.
TFormModel::TControl ControlOf(int index, const THtmlFormElement& element) {
  TFormModel::TControl control;
  control.Index = index;
  for (const auto& [name, value] : element.Attributes)
    control.Attributes.emplace(QString::fromStdString(name), QString::fromStdString(value));
  control.Id = Attribute(control.Attributes, "id");
  control.Name = Attribute(control.Attributes, "name");
  control.Kind = ControlKindOf(element);
  control.Disabled = control.Attributes.contains("disabled");
  control.ReadOnly = control.Attributes.contains("readonly");
  switch (control.Kind) {
    case TKind::Textarea: control.Text = QString::fromStdString(element.Content); break;
    case TKind::Select:
      for (const THtmlOption& option : element.Options) control.Entries << QString::fromStdString(option.Text);
      control.Selection = SelectedOption(element.Options);
      break;
    case TKind::Radio:
    case TKind::Checkbox:
      control.Checked = control.Attributes.contains("checked");
      control.Text = Attribute(control.Attributes, "value");
      break;
    default: control.Text = Attribute(control.Attributes, "value"); break;
  }
  return control;
}

}  // namespace

void TFormModel::Reset(const std::vector<THtmlFormElement>& elements) {
  FControls.clear();
  FControls.reserve(elements.size());
  // The index passed is the vector's size before the push, so it always matches the control's
  // slot.
  for (const THtmlFormElement& element : elements)
    FControls.push_back(ControlOf(static_cast<int>(FControls.size()), element));
  // Radio buttons of one name: of those marked checked, the last stays, as in browsers.
  for (std::size_t i = FControls.size(); i-- > 0;)
    if (FControls[i].Kind == TKind::Radio && FControls[i].Checked) SetChecked(static_cast<int>(i), true);
  // The backward loop meets the last checked radio of a name first, and its SetChecked unchecks
  // the earlier ones, so each name keeps at most one. The Changed signals from this settling come
  // before Replaced.
  emit Replaced();
}

TFormModel::TControl* TFormModel::At(int index) {
  return index >= 0 && index < static_cast<int>(FControls.size()) ? &FControls[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

// Shares the bounds check of the non-const overload, which changes nothing.
const TFormModel::TControl* TFormModel::At(int index) const { return const_cast<TFormModel*>(this)->At(index); }

QString TFormModel::Text(int index) const {
  const TControl* control = At(index);
  if (!control) return {};
  if (control->Kind != TKind::Select) return control->Text;
  // A list's text is its chosen entry; with Selection -1 (none, or after Blank) it is empty.
  return control->Selection >= 0 && control->Selection < control->Entries.size() ? control->Entries[control->Selection]
                                                                                   : QString();
}

void TFormModel::SetText(int index, const QString& text) {
  TControl* control = At(index);
  if (!control) return;
  if (control->Kind == TKind::Select) {
    // indexOf takes the first entry with that text, so of duplicate entries the first is chosen.
    const int entry = static_cast<int>(control->Entries.indexOf(text));
    if (entry >= 0) SetSelection(index, entry);
    return;
  }
  // An unchanged text emits nothing, so a widget's change echoed back ends here.
  if (control->Text == text) return;
  control->Text = text;
  // What a radio button, check box or hidden input sends is its value.
  if (control->Kind == TKind::Radio || control->Kind == TKind::Checkbox || control->Kind == TKind::Hidden)
    control->Attributes[QStringLiteral("value")] = text;
  emit Changed(index);
}

bool TFormModel::Checked(int index) const {
  const TControl* control = At(index);
  return control && control->Checked;
}

void TFormModel::SetChecked(int index, bool checked) {
  TControl* control = At(index);
  if (!control || (control->Kind != TKind::Radio && control->Kind != TKind::Checkbox)) return;
  // Only a named radio button unchecks the others, and it does so even when it was already
  // checked; each one unchecked gets its own Changed.
  if (checked && control->Kind == TKind::Radio && !control->Name.isEmpty())
    for (TControl& other : FControls)
      if (&other != control && other.Kind == TKind::Radio && other.Name == control->Name && other.Checked) {
        other.Checked = false;
        emit Changed(other.Index);
      }
  if (control->Checked == checked) return;
  control->Checked = checked;
  emit Changed(index);
}

int TFormModel::Selection(int index) const {
  const TControl* control = At(index);
  return control && control->Kind == TKind::Select ? control->Selection : -1;
}

void TFormModel::SetSelection(int index, int entry) {
  TControl* control = At(index);
  // -1 is accepted and clears the choice; an entry past the list leaves the selection as it is.
  if (!control || control->Kind != TKind::Select || entry < -1 || entry >= control->Entries.size()) return;
  if (control->Selection == entry) return;
  control->Selection = entry;
  emit Changed(index);
}

void TFormModel::SetColors(int index, const QColor& background, const QColor& text) {
  TControl* control = At(index);
  if (!control) return;
  if (background.isValid()) control->Background = background;
  if (text.isValid()) control->TextColor = text;
  // Changed is emitted even when both colours are invalid and nothing changed.
  emit Changed(index);
}

void TFormModel::SetReadOnly(int index, bool readOnly) {
  TControl* control = At(index);
  if (!control || control->ReadOnly == readOnly) return;
  control->ReadOnly = readOnly;
  emit Changed(index);
}

bool TFormModel::ReadOnly(int index) const {
  const TControl* control = At(index);
  return control && control->ReadOnly;
}

void TFormModel::Blank(int index) {
  TControl* control = At(index);
  if (!control) return;
  control->Blank = true;
  control->Text.clear();
  // A list shows no entry; its Text is never read, because Text() reads the selection.
  if (control->Kind == TKind::Select) control->Selection = -1;
  emit Changed(index);
}

bool TFormModel::HideElement(const QString& id) {
  const int index = IndexOfId(id);
  if (index < 0) return false;
  // Only the first control with that id is hidden; Changed hides its widget, and Relayout gives
  // back its room on the page.
  FControls[static_cast<std::size_t>(index)].Hidden = true;
  emit Changed(index);
  Relayout();
  return true;
}

int TFormModel::IndexOfId(const QString& id) const {
  if (id.isEmpty()) return -1;  // a control without an id has none, not the empty one
  const auto found = std::find_if(FControls.begin(), FControls.end(), [&](const TControl& c) { return c.Id == id; });
  return found == FControls.end() ? -1 : static_cast<int>(found - FControls.begin());
}

void TFormModel::Relayout() { emit RelayoutRequested(); }

// A password field reads as "text"; buttons, submits, hidden inputs and other kinds read as
// "other".
QString TFormModel::KindName(TKind kind) {
  switch (kind) {
    case TKind::Text:
    case TKind::Password:
      return QStringLiteral("text");
    case TKind::Radio:
      return QStringLiteral("radio");
    case TKind::Checkbox:
      return QStringLiteral("checkbox");
    case TKind::Select:
      return QStringLiteral("select");
    case TKind::Textarea:
      return QStringLiteral("textarea");
    case TKind::Button:
    case TKind::Submit:
    case TKind::Hidden:
    case TKind::Other:
      break;
  }
  return QStringLiteral("other");
}

}  // namespace kv
