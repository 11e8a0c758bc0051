// Applying a description's keys to the objects it creates: the keys every
// object understands, the form's keys, and the keys of each control type.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "controls/skButtons.h"
#include "controls/skInputs.h"
#include "controls/skPanels.h"
#include "form/skForm.h"
#include "pack/gPack.h"
#include "platform/PackBitmap.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "platform/skValues.h"
#include "skAlign.h"
#include "skSkinLink.h"
#include "skUseStract.h"
#include "util/Cp1251.h"
#include "util/DiskFile.h"
#include "util/Errors.h"
#include "util/Extent.h"
#include "util/FillArgs.h"
#include "util/skUtils.h"

namespace kv {
namespace {

// Returns the object as a panel layout when it is a TSkPanel or a TParentPanel, and nullptr for
// every other object, so only those two types get the panel-only width, height and centring
// handling.
TPanelLayout* PanelLayoutOf(QObject* object) {
  if (auto* panel = qobject_cast<TSkPanel*>(object)) return panel;
  if (auto* panel = qobject_cast<TParentPanel*>(object)) return panel;
  return nullptr;
}

// The anchor syntax: "L T R B", each an integer or "*" (not given).
void ApplyAnchor(QWidget* control, const std::string& text) {
  QWidget* parent = control->parentWidget();
  // A control without a parent widget has no edges to measure from, so it keeps its geometry and
  // gets no anchors.
  if (!parent) return;
  const auto [l, t, r, b] = AnchorFields(text);
  // Any 32-bit value may stand in a field: the edges are worked out wide and clamped.
  const long long pw = parent->width();
  const long long ph = parent->height();
  const long long w = control->width();
  const long long h = control->height();
  long long left = control->x();
  long long top = control->y();
  long long right = left + w;
  long long bottom = top + h;
  // Worked example: parent 400x300, control at x=10 with width 100. "* * 20 *" gives left =
  // 400-20-100 = 280 and right = 400-20 = 380, so the width stays 100. "10 * 20 *" gives left 10
  // and right 380, a width of 370. A side with no field on either edge keeps its current position
  // and size.
  if (l) left = *l;
  else if (r) left = pw - *r - w;
  if (t) top = *t;
  else if (b) top = ph - *b - h;
  if (r) right = pw - *r;
  else if (l) right = 0LL + *l + w;
  if (b) bottom = ph - *b;
  else if (t) bottom = 0LL + *t + h;
  TAnchors anchors{l.has_value(), t.has_value(), r.has_value(), b.has_value()};
  control->setGeometry(ClampPosition(left), ClampPosition(top), ClampSize(right - left), ClampSize(bottom - top));
  // Records which edges were given, so the layout can keep those distances when the parent
  // resizes.
  TChildLayout::SetAnchors(control, anchors);
  // Neither side given: panels stay centred in their parent.
  if (TPanelLayout* panel = PanelLayoutOf(control)) {
    if (!l && !r) panel->SetCenterHorz(true);
    if (!t && !b) panel->SetCenterVert(true);
  }
}

// The theme-object part of a `skin` value (theme object "*" skin file).
void ApplyThemeObject(QObject* object, const std::string& value) {
  // Only the text before the first "*" is used; an empty head leaves any earlier theme property
  // untouched.
  const std::string theme = HeadBefore(value, "*");
  if (!theme.empty()) object->setProperty("theme", ToQString(theme));
}

// The splash picture: a JPEG file as written, anything else from the program's folder.
// A picture read from disk under the limits of every picture the player decodes.
QImage DiskPicture(const std::string& coursePath) {
  const auto native = FindDiskFile(coursePath);
  // A file that cannot be found yields a null image, which callers treat as "no picture".
  if (!native) return {};
  std::error_code error;
  const auto size = std::filesystem::file_size(*native, error);
  // The size is checked before the file is read, so an oversized file is never loaded into memory;
  // a failed size query also gives a null image.
  if (error || size > kMaxPictureBytes) return {};
  std::ifstream in(*native, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The limit is in megabytes; shifting left by 20 turns it into bytes for the decoder's
  // allocation budget.
  qint64 budget = static_cast<qint64>(kPictureAllocationLimitMb) << 20;
  return DecodePicture(bytes, PictureFormatOf(coursePath), budget);
}

QPixmap SplashPicture(const std::string& file) {
  const std::string lower = LowerCase(file);
  // The test ignores case, so "Logo.JPG" counts, but it matches only the four characters ".jpg",
  // not ".jpeg".
  const bool jpeg = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".jpg") == 0;
  return QPixmap::fromImage(DiskPicture(jpeg ? ResolvePath(file, "") : ProgramPath(file)));
}

}  // namespace

void TSkStract::SetProperty(QObject* object, const std::string& name, const std::string& rawType) {
  // Called once per described object, so the splash bar moves one step for each object as the
  // description loads.
  AdvanceSplash();
  const std::string type = LowerCase(rawType);
  const std::vector<std::string> keys = FIni.KeyNames(name);
  // An object whose section has no keys is left exactly as it was, anchors included.
  if (keys.empty()) return;
  auto* widget = qobject_cast<QWidget*>(object);
  auto* control = dynamic_cast<TSkControl*>(object);
  // The anchors are captured before any key runs, because the position and size keys below change
  // the widget's geometry.
  const TAnchors remembered = widget ? TChildLayout::AnchorsOf(widget) : TAnchors{};
  // A value that does not convert names its key: the author sees which line to mend.
  auto applying = [&](const std::string& key, auto&& apply) {
    try {
      apply(LowerCase(key), FIni.ReadValue(name, key, ""));
    } catch (const EConvertError& error) {
      throw EConvertError(FillArgs(TrText("Properties", "ключ %1: %2"), {key, error.what()}));
    }
  };
  // The common keys run in reverse key order, and all of them run before any type-specific key.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    applying(*it, [&](const std::string& key, const std::string& value) { ApplyCommonKey(object, type, key, value); });
  bool anchored = false;
  for (const std::string& key : keys)
    applying(key, [&](const std::string& lower, const std::string& value) {
      anchored = anchored || lower == "anchor";
      if (type == "form") ApplyFormKey(lower, value);
      else if (widget && control) ApplyControlKey(widget, control, lower, value);
    });
  // Puts back the anchors the widget had before its keys were applied, unless one of its keys was
  // "anchor". The form and widgets without a parent are not touched.
  if (widget && !anchored && widget->parentWidget() && type != "form") TChildLayout::SetAnchors(widget, remembered);
}

void TSkStract::ApplyCommonKey(QObject* object, const std::string& type, const std::string& key,
                               const std::string& value) {
  auto* widget = qobject_cast<QWidget*>(object);
  // Objects that are not widgets have no common keys. A value that is not a number makes StrToInt
  // throw EConvertError, which the caller reports with the key's name.
  if (!widget) return;
  TPanelLayout* panel = PanelLayoutOf(object);
  if (key == "top") widget->move(widget->x(), ClampPosition(StrToInt(value)));
  else if (key == "left") widget->move(ClampPosition(StrToInt(value)), widget->y());
  else if (key == "width") {
    // Panels receive the raw text and interpret it themselves, rather than having it converted to
    // an integer here.
    if (panel) panel->SetWidthText(value);
    else widget->resize(ClampSize(StrToInt(value)), widget->height());
  } else if (key == "height") {
    if (panel) panel->SetHeightText(value);
    else widget->resize(widget->width(), ClampSize(StrToInt(value)));
  } else if (key == "enabled") widget->setEnabled(ParseBool(value, true));
  else if (key == "cursor") widget->setCursor(CursorOf(value));
  else if (key == "visible") {
    // The form's own visibility is its owner's business until it is shown.
    if (type == "form") FForm->setProperty("kvVisible", ParseBool(value, true));
    else widget->setVisible(ParseBool(value, true));
  } else if (key == "align" && type != "form") TChildLayout::SetAlign(widget, ControlAlignOf(value));
}

void TSkStract::ApplyFormKey(const std::string& key, const std::string& value) {
  if (key == "caption") FForm->SetCaption(ToQString(value));
  else if (key == "title") QApplication::setApplicationDisplayName(ToQString(value));
  else if (key == "but_help") {
    FForm->SetContextHelp(true);
    FForm->FHelpCommand = value;
  } else if (key == "save_pos") FSaveWindowPos = ParseBool(value, false);
  else if (key == "min_width") FForm->SetMinimumFrameSize(ClampSize(StrToInt(value)), FForm->minimumHeight());
  else if (key == "min_height") FForm->SetMinimumFrameSize(FForm->minimumWidth(), ClampSize(StrToInt(value)));
  else if (key == "dialog") FForm->SetDialog(ParseBool(value, false));
  else if (key == "splash") OpenSplash(value);
  else if (key == "top") FForm->move(FForm->x(), ClampPosition(StrToInt(value)));
  else if (key == "left") FForm->move(ClampPosition(StrToInt(value)), FForm->y());
  else if (key == "width") FForm->resize(ClampFormSize(StrToInt(value)), FForm->height());
  else if (key == "height") FForm->resize(FForm->width(), ClampFormSize(StrToInt(value)));
  else if (key == "action") FForm->FStartCommand = value;
  else if (key == "reg_dat") FRegKey = value;
  else if (key == "visible") FForm->setProperty("kvVisible", ParseBool(value, true));
  else if (key == "size") FForm->SetSizeable(ParseBool(value, true));
  else if (key == "moving") FForm->FDragAnywhere = ParseBool(value, false);
  else if (key == "esc_close") FForm->FEscClose = ParseBool(value, false);
  else if (key == "splash_close_auto") FCloseSplashAuto = ParseBool(value, true);
  else if (key == "hint_color" || key == "hint_font_color") {
    // This changes the tooltip palette for the whole application, not just for this form.
    QPalette palette = QToolTip::palette();
    palette.setColor(key == "hint_color" ? QPalette::ToolTipBase : QPalette::ToolTipText, ToQColor(ParseColor(value)));
    QToolTip::setPalette(palette);
  } else if (key == "message_font") {
    // ApplyFont works on a widget, so a throwaway label carries the font. It starts from the
    // current message font, so any parts the value does not set are kept.
    QLabel probe;
    probe.setFont(FForm->FMessageFont);
    ApplyFont(&probe, value);
    FForm->FMessageFont = probe.font();
  } else if (key == "help_id") FHelpId = value;
  else if (key == "effect") FForm->FShowEffect = value;
  else if (key == "but_max") {
    // SplitFirst removes the head before "*" from `normal` and returns it. "a*b" adds "a;" to the
    // maximised list and "b;" to the normal list, and repeated keys keep appending.
    std::string normal = value;
    const std::string maximised = SplitFirst(normal, "*");
    FForm->FMaximisedButtons += maximised + ";";
    FForm->FNormalButtons += normal + ";";
  } else if (key == "hide_caption") FForm->SetHideCaption(ParseBool(value, true));
  else if (key == "ico") {
    // The icon is read from the program folder. A missing or undecodable file leaves the current
    // window icon.
    if (const QImage icon = DiskPicture(ProgramPath(value)); !icon.isNull())
      QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  } else if (key == "skin") {
    // The file first, then the theme object: "file*theme object".
    const std::string file = HeadBefore(value, "*");
    if (!file.empty()) ApplySkinFile(FForm, ProgramPath(file));
    const std::string theme = FieldOf(value, 2);
    if (!theme.empty()) FForm->setProperty("theme", ToQString(theme));
  }
}

void TSkStract::ApplyControlKey(QWidget* widget, TSkControl* control, const std::string& key,
                                const std::string& value) {
  // The control's own ApplyKey gets the first chance at each key; the shared keys below run only
  // when it returns false.
  if (control->ApplyKey(key, value, *this)) return;
  // The keys every type shares.
  if (key == "action") control->FAction = value;
  else if (key == "hint") widget->setToolTip(ToQString(value));
  else if (key == "anchor") ApplyAnchor(widget, value);
  else if (key == "skin") {
    ApplyThemeObject(widget, value);
    // Only buttons and combo boxes take a skin file of their own: "theme object*file".
    if (qobject_cast<TSkButton*>(widget) || qobject_cast<TSkComboBox*>(widget)) ApplySkinFile(widget, FieldOf(value, 2));
  }
}

void TSkStract::ApplySkinFile(QWidget* widget, const std::string& path) {
  // Nothing is applied when AddSkin loads nothing, which happens for an empty path or a file-name
  // part that is already loaded.
  if (!FSkins->AddSkin(path)) return;
  // AddSkin has just added the record for this file-name part, so the link found here is not null.
  const TThemeLink* link = FSkins->FindLink(path);
  // Applied first: whether Qt takes the sheet is known once a widget wears it.
  ApplyThemeLink(widget, *link);
  // ApplyThemeLink records Qt's verdict on the sheet. ThemeLinkMessages reads that verdict, so the
  // report has to come after the apply.
  ReportSkin(*link);
}

void TSkStract::ReportSkin(const TThemeLink& link) {
  // The set is shared by every interpreter in the process. Each message is shown once per program
  // folder.
  static std::set<std::string> reported;
  for (const std::string& message : ThemeLinkMessages(link))
    if (reported.insert(ProgramFolder() + "|" + message).second) ReportError(message);
}

void TSkStract::OpenSplash(const std::string& value) {
  // A new splash key resets the step to 1 before reading any fields.
  FSplashStep = 1;
  std::string rest = value;
  const QPixmap picture = SplashPicture(SplitFirst(rest, "*"));
  // The splash window is created once; later splash keys reuse it and find its label by object
  // name.
  if (!FSplashForm) {
    FSplashForm = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    FSplashForm->setObjectName("splash");
    auto* pictureLabel = new QLabel(FSplashForm.get());
    pictureLabel->setObjectName("splash_picture");
  }
  auto* pictureLabel = FSplashForm->findChild<QLabel*>("splash_picture");
  pictureLabel->setPixmap(picture);
  pictureLabel->resize(picture.size());
  // With no picture, the window falls back to 320x200.
  FSplashForm->resize(picture.isNull() ? QSize(320, 200) : picture.size());
  // The progress bar exists only when there are fields after the picture file.
  if (!rest.empty()) {
    if (!FSplashBar) {
      FSplashBar = new QProgressBar(FSplashForm.get());
      FSplashBar->setTextVisible(false);
      FSplashBar->setRange(0, 100);
      FSplashBar->setValue(0);
    }
    // step*left*top*width*height: the first field that is not a number ends the reading.
    int fields[5] = {FSplashStep, FSplashBar->x(), FSplashBar->y(), FSplashBar->width(), FSplashBar->height()};
    for (int& field : fields) {
      try {
        field = StrToInt(SplitFirst(rest, "*"));
      } catch (const EConvertError&) {
        break;
      }
    }
    FSplashStep = fields[0];
    FSplashBar->setGeometry(ClampPosition(fields[1]), ClampPosition(fields[2]), ClampSize(fields[3]),
                            ClampSize(fields[4]));
  }
  // The window is centred in the primary screen's available area. With no primary screen it stays
  // where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    FSplashForm->move(screen->availableGeometry().center() - FSplashForm->rect().center());
  FSplashForm->show();
  // Lets the splash window paint now, before the rest of the description continues loading.
  QApplication::processEvents();
}

void TSkStract::AdvanceSplash() {
  if (!FSplashBar) return;
  // The sum is computed in long long, so a large step cannot overflow int.
  const long long next = 0LL + FSplashBar->value() + FSplashStep;
  // The bar redraws itself at once on every step; one redraw each 50 ms shows
  // the progress as well and costs less than the objects it counts.
  const auto now = std::chrono::steady_clock::now();
  const bool draw = now - FSplashDrawn >= std::chrono::milliseconds(50);
  if (draw) FSplashDrawn = now;
  else FSplashBar->setUpdatesEnabled(false);
  // Past 100 the bar starts over at one step. For example, value 98 with step 5 gives 103, so the
  // bar is set to 5.
  FSplashBar->setValue(static_cast<int>(next > 100 ? FSplashStep : next));
  if (!draw) FSplashBar->setUpdatesEnabled(true);
}

void TSkStract::CloseSplash() {
  // The bar is a child of the splash form, so destroying the form deletes it. Nulling the pointer
  // first makes AdvanceSplash do nothing from now on.
  FSplashBar = nullptr;
  FSplashForm.reset();
}

}  // namespace kv
