/*
 * Saves the state of each form control on a page and writes those states back into the controls of
 * another page, matched by id. KindOf maps the form model's kinds onto the four record kinds.
 * RestoreStates reads the records SaveStates last made and leaves them unchanged.
 */
#include "ListControl.h"

#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "util/uUtils.h"
#include "viewers/FormModel.h"

namespace kv {
namespace {

// Every form kind other than select, checkbox and radio is recorded as Text.
TListControl::TKind KindOf(TFormModel::TKind kind) {
  switch (kind) {
    case TFormModel::TKind::Select: return TListControl::Choice;
    case TFormModel::TKind::Checkbox: return TListControl::Check;
    case TFormModel::TKind::Radio: return TListControl::Radio;
    default: return TListControl::Text;
  }
}

}  // namespace

void TListControl::SaveStates(const TFormModel& forms) {
  FRecords.clear();
  for (const auto& control : forms.Controls()) {
    const TKind kind = KindOf(control.Kind);
    // Check and radio buttons keep only their checked flag, as text; the other kinds keep their
    // text.
    const bool state = kind == Check || kind == Radio;
    FRecords.push_back(TData{kind,
                             state ? BoolText(forms.Checked(control.Index)) : FromQString(forms.Text(control.Index)),
                             FromQString(control.Id)});
  }
}

void TListControl::RestoreStates(TFormModel& forms) const {
  for (const auto& control : forms.Controls()) {
    const std::string id = FromQString(control.Id);
    // A linear search for each control, so a page with n controls and n records takes about n²
    // comparisons.
    const auto record = std::find_if(FRecords.begin(), FRecords.end(),
                                     [&](const TData& data) { return SameText(data.Id, id); });
    if (record == FRecords.end() || record->Id == "0") continue;
    switch (record->Kind) {
      case Text: forms.SetText(control.Index, ToQString(record->Value)); break;
      case Choice: {
        // The entry with that text, or none when no entry has it.
        forms.SetSelection(control.Index, -1);
        forms.SetText(control.Index, ToQString(record->Value));
        break;
      }
      case Check:
      // An unreadable value falls back to false, which unchecks the control.
      case Radio: forms.SetChecked(control.Index, ParseBool(record->Value, false)); break;
    }
  }
}

}  // namespace kv
