// The terminal window: creation and destruction with its settings, layout, accents and motion.
#include "views/TerminalForm.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "core/Analysis2.h"
#include "log/Trace.h"
#include "platform/Hive.h"
#include "settings/TolerantRead.h"
#include "views/FoldText.h"
#include "views/TerminalTexts.h"
#include "views/TerminalValues.h"

namespace corvel {
namespace {

constexpr char kClass[] = "TTerminalForm";
using namespace terminal_values;
constexpr TColor kAqua = 0xFFFF00, kBlue = 0xFF0000, kGreen = 0x008000;

constexpr std::string_view kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string Numbered(std::string_view name, int n) {
  return std::string(name) + std::to_string(n);
}

}  // namespace

bool TTerminalForm::FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TTerminalForm::TTerminalForm(TTerminalLinks links) : l_(std::move(links)) {
  TTraceScope scope('T', kClass, "FormCreate");
  for (auto& v : views_) {
    v = std::make_unique<TCorvelView>(l_.loop, l_.ui, l_.measure, l_.paintGuard);
    v->SetBvStyle(bvClientLow);
    v->SetCaret(true);
    v->SetSelect(true);
    v->SetAddressColor(kAqua);
    v->SetMailAddressColor(kGreen);
  }
  TerminalViewer().SetScrollBar(TScrollBarKind::None);
  TerminalViewer().SetMaxChar(129);
  TerminalViewer().SetAutoScroll(true);
  for (TTerminalView v : {TTerminalView::Log, TTerminalView::Monitor, TTerminalView::Etc}) {
    View(v).SetScrollBar(TScrollBarKind::Vertical);
    View(v).SetMaxChar(127);
  }
  MonitorViewer().SetAddressColor(kBlue);
  EtcViewer().SetIgnoreEffect(true);
  EtcViewer().SetNormalMode(true);
  for (int i = 0; i < 4; ++i) {
    const auto which = static_cast<TTerminalView>(i);
    View(which).SetCaption(Hint(which));
    View(which).OnMouseMove = [this, which](TShiftState, int, int) { current_ = which; };
  }

  ReadSettings();

  LogViewer().SetAutoScroll(false);
  logHeight_ = kLogCollapsed;
  monitorVisible_ = false;
  MakeAccentStrings();
  const std::string replace = l_.programFolder + "/Replace.txt";
  for (auto& v : views_) v->LoadReplaceFont(replace);
  noticeTick_ = l_.loop.TickCount();
}

TTerminalForm::~TTerminalForm() {
  TTraceScope scope('T', kClass, "FormDestroy");
  try {
    WriteSettings();
  } catch (const std::exception& e) {
    Tracer().TraceMessage('T', std::string("settings not written: ") + e.what());
  }
}

std::string_view TTerminalForm::Hint(TTerminalView v) {
  using namespace terminal_texts;
  switch (v) {
    case TTerminalView::Main:
      return kMainHint;
    case TTerminalView::Log:
      return kLogHint;
    case TTerminalView::Monitor:
      return kMonitorHint;
    case TTerminalView::Etc:
      return kEtcHint;
  }
  return {};
}

void TTerminalForm::ReadSettings() {
  const TRegSettings& s = l_.settings;
  for (int i = 0; i < 4; ++i) {
    s.ReadRegFont(kFontSections[i], fonts_[i], TFontSpec{});
    TCorvelView& v = *views_[i];
    v.SetFont(fonts_[i]);
    v.SetLineColor(fonts_[i].color);
    v.SetColor(s.ReadRegColor("View", kBackNames[i], kBackDefaults[i]));
  }
  TFormBounds b{s.ReadRegInteger("Window", "NT-Left", 0), s.ReadRegInteger("Window", "NT-Top", 32),
                s.ReadRegInteger("Window", "NT-Width", 534),
                s.ReadRegInteger("Window", "NT-Height", 356)};
  // A damaged size takes the default: a window without area could not be seen or sized.
  if (b.Width <= 0) b.Width = 534;
  if (b.Height <= 0) b.Height = 356;
  bounds_ = KeepOnScreen(b, WorkAreasOf(l_.screens));
  upperPanelHeight_ = s.ReadRegInteger("View", "TerminalHeight", 150);
  if (upperPanelHeight_ < 0) upperPanelHeight_ = 150;
  for (int k = 1; k < 6; ++k)
    kindColors_[k] = s.ReadRegColor("View", kKindNames[k], kKindDefaults[k]);
  for (int i = 0; i < 3; ++i) {
    TCorvelView& v = *views_[i];
    v.SetConvColor(fonts_[i].color);
    v.SetHandleColor(s.ReadRegColor("View", kHandleNames[i], kHandleDefault));
    noticeColors_[i] = s.ReadRegColor("View", kNoticeNames[i], kNoticeDefault);
  }
  SetAccentColors(s.ReadRegColor("View", "Accent-Color", kAccentDefault),
                  s.ReadRegColor("View", "Accent-BackColor", kAccentBackDefault));
  SetAddressColors(s.ReadRegColor("View", "EmailAddress-Color", kMailDefault),
                   s.ReadRegColor("View", "URL-Color", kUrlDefault));
  const int interval = s.ReadRegInteger("View", "MotionInterval", 300);
  SetMotionInterval(interval < 0 ? 300 : interval);  // a damaged value takes the default
  SetVSpaceMargin(s.ReadRegInteger("View", "VSpaceMargin", 1));
  SetEightyColumns(s.ReadRegBool("Etc", "EightyColumns", false));
  SetLogAccent(s.ReadRegBool("Etc", "LogAccent", true));
  assignMark_ = s.ReadRegString("Etc", "AssignMark", ">");
  SetHalfScroll(s.ReadRegBool("Etc", "HalfScroll", false));
  shortcutDir_ = s.ReadRegString("Etc", "InternetShortCutDir", "");
  autoAccent_ = s.ReadRegBool("Accent", "AutoAccent", true);
  beepUsed_ = s.ReadRegBool("Accent", "BeepUsed", false);

  accents_.assign(1, autoAccent_ ? l_.input.AutoAccentText() : std::string());
  const int accentCount = std::min(s.ReadRegInteger("Accent", "AccentStringNum", 0),
                                   ReadRowCount(s, "Accent", "AccentStringNum"));
  for (int n = 1; n <= accentCount; ++n) {
    std::string text = s.ReadRegString("Accent", Numbered("AccentString", n), "");
    if (!TrimBlanks(FoldText(text)).empty()) accents_.push_back(std::move(text));
  }
  LoadSoundTable();
  SetMotion(!s.ReadRegBool("View", "IgnoreMotion", false));
}

void TTerminalForm::LoadSoundTable() {
  const TRegSettings& s = l_.settings;
  sounds_.clear();
  const int count = std::min(s.ReadRegInteger("Accent", "SoundStringNum", 0),
                             ReadRowCount(s, "Accent", "SoundStringNum"));
  std::vector<std::string> missing;
  for (int n = 1; n <= count; ++n) {
    TSoundEntry e;
    e.text = s.ReadRegString("Accent", Numbered("SoundString", n), "");
    e.folded = TrimBlanks(FoldText(e.text));
    if (e.folded.empty()) continue;
    e.mask = s.ReadRegInteger("Accent", Numbered("SoundTerminal", n), 7);
    std::string file = s.ReadRegString("Accent", Numbered("SoundFile", n), "");
    if (FileExists(file))
      e.file = file;
    else if (!file.empty() && !beepUsed_)
      missing.push_back(file);
    sounds_.push_back(std::move(e));
  }
  for (const std::string& file : missing) {
    if (l_.closeSplash) l_.closeSplash();
    std::string text(terminal_texts::kSoundFile);
    text += '"' + file + '"';
    text += terminal_texts::kNotFound;
    l_.ui.MessageBox(text, std::string(terminal_texts::kAppCaption), TMsgButtons::Ok,
                     TMsgIcon::Warning);
  }
}

void TTerminalForm::WriteSettings() {
  TRegSettings& s = l_.settings;
  s.Hive().BeginUpdate();
  s.WriteRegInteger("Window", "NT-Left", bounds_.Left);
  s.WriteRegInteger("Window", "NT-Top", bounds_.Top);
  s.WriteRegInteger("Window", "NT-Width", bounds_.Width);
  s.WriteRegInteger("Window", "NT-Height", bounds_.Height);
  s.WriteRegInteger("View", "TerminalHeight", upperPanelHeight_);
  for (int i = 0; i < 4; ++i) {
    s.WriteRegColor("View", kBackNames[i], views_[i]->Color());
    s.WriteRegFont(kFontSections[i], views_[i]->Font());
  }
  s.WriteRegString("Etc", "AssignMark", assignMark_);
  s.WriteRegBool("Etc", "LogAccent", LogAccent());
  for (int k = 1; k < 6; ++k) s.WriteRegColor("View", kKindNames[k], kindColors_[k]);
  for (int i = 0; i < 3; ++i) {
    s.WriteRegColor("View", kHandleNames[i], views_[i]->HandleColor());
    s.WriteRegColor("View", kNoticeNames[i], noticeColors_[i]);
  }
  s.WriteRegColor("View", "Accent-Color", views_[0]->AccentColor());
  s.WriteRegColor("View", "Accent-BackColor", views_[0]->AccentBackColor());
  s.WriteRegColor("View", "EmailAddress-Color", views_[0]->MailAddressColor());
  s.WriteRegColor("View", "URL-Color", views_[0]->AddressColor());
  s.WriteRegBool("View", "IgnoreMotion", !l_.engine.BinMode());
  s.WriteRegInteger("View", "MotionInterval", MotionInterval());
  s.WriteRegBool("Etc", "EightyColumns", EightyColumns());
  s.WriteRegBool("Etc", "HalfScroll", HalfScroll());
  s.WriteRegInteger("View", "VSpaceMargin", VSpaceMargin());
  s.WriteRegBool("Accent", "AutoAccent", autoAccent_);
  s.WriteRegString("Etc", "InternetShortCutDir", shortcutDir_);
  s.WriteRegBool("Accent", "BeepUsed", beepUsed_);
  s.WriteRegInteger("Accent", "AccentStringNum", static_cast<int>(accents_.size()));
  for (size_t n = 1; n < accents_.size(); ++n)
    s.WriteRegString("Accent", Numbered("AccentString", static_cast<int>(n)), accents_[n]);
  s.WriteRegInteger("Accent", "SoundStringNum", static_cast<int>(sounds_.size()));
  for (size_t i = 0; i < sounds_.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    s.WriteRegString("Accent", Numbered("SoundString", n), sounds_[i].text);
    s.WriteRegString("Accent", Numbered("SoundFile", n), sounds_[i].file);
    s.WriteRegInteger("Accent", Numbered("SoundTerminal", n), sounds_[i].mask);
  }
  s.Hive().EndUpdate();
}

void TTerminalForm::SetAutoAccent(const std::string& text) {
  TTraceScope scope('T', kClass, "SetAutoAccent");
  accents_[0] = autoAccent_ ? text : std::string();
  MakeAccentStrings();
}

void TTerminalForm::SetAutoAccentUsed(bool on) {
  if (on == autoAccent_) return;
  autoAccent_ = on;
  SetAutoAccent(l_.input.AutoAccentText());
}

void TTerminalForm::SetAccentStrings(std::vector<std::string> userStrings) {
  accents_.resize(1);
  for (std::string& s : userStrings) accents_.push_back(std::move(s));
  MakeAccentStrings();
}

void TTerminalForm::MakeAccentStrings() {
  TTraceScope scope('T', kClass, "MakeAccentStrings");
  std::vector<std::string> folded;
  for (const std::string& a : accents_) {
    std::string f = TrimBlanks(FoldText(a));
    if (!f.empty()) folded.push_back(std::move(f));
  }
  for (auto& v : views_) v->SetAccents(folded);
}

void TTerminalForm::SetSoundTable(std::vector<TSoundEntry> table) {
  sounds_.clear();
  for (TSoundEntry& e : table) {
    e.folded = TrimBlanks(FoldText(e.text));
    if (!e.folded.empty()) sounds_.push_back(std::move(e));
  }
}

void TTerminalForm::SetMotion(bool requested) {
  TTraceScope scope('T', kClass, "SetMotion");
  for (auto& v : views_) v->SetIgnoreMotion(!requested);
  l_.main.SetMotionEnable(requested);
  l_.engine.SetBinMode(requested);
  // Face marks move only while the engine passes 8-bit data.
  const bool bin = l_.engine.BinMode();
  for (auto& v : views_) v->SetIgnoreMotion(!bin);
}

void TTerminalForm::SetNoticeFlag(bool on) {
  noticeFlag_ = on;
  noticeTick_ = l_.loop.TickCount();
}

void TTerminalForm::VisibleChanged() {
  OnShowChange(Shown());
}

void TTerminalForm::ShowUpperPanel(bool show) {
  TTraceScope scope('T', kClass, "ShowUpperPanel");
  if (show) {
    TerminalViewer().Clear();
    LogViewer().Clear();
  }
  if (show == upperPanelVisible_) return;
  upperPanelVisible_ = show;
  OnLayoutChange();
}

void TTerminalForm::SetUpperPanelHeight(int height) {
  height = std::max(height, 0);
  if (height == upperPanelHeight_) return;
  upperPanelHeight_ = height;
  OnLayoutChange();
}

void TTerminalForm::SetMonitorVisible(bool visible) {
  const int before = monitorHeight_;
  const bool wasVisible = monitorVisible_;
  monitorVisible_ = visible;
  if (visible) {
    // A monitor view never laid out before takes half the main view (of the upper panel while
    // the main view has not been laid out).
    const int half = (mainHeight_ > 0 ? mainHeight_ : upperPanelHeight_) / 2;
    if (monitorHeight_ == 0 || monitorHeight_ > half)
      monitorHeight_ = std::max(half, kLogCollapsed);
  }
  if (visible != wasVisible || monitorHeight_ != before) OnLayoutChange();
}

void TTerminalForm::SetLogHeight(int height) {
  const int before = logHeight_;
  logHeight_ = std::max(height, kLogCollapsed);
  l_.main.SetOpenLogViewer(logHeight_ >= kLogCollapsed + 1);
  if (logHeight_ != before) OnLayoutChange();
}

void TTerminalForm::SetMonitorHeight(int height) {
  const int before = monitorHeight_;
  monitorHeight_ = std::max(height, kLogCollapsed);
  if (monitorHeight_ != before) OnLayoutChange();
}

void TTerminalForm::Resized(const TFormBounds& b) {
  bounds_ = b;
  for (auto& v : views_) v->RedrawBuffer();
}

void TTerminalForm::SetBounds(const TFormBounds& b) {
  bounds_ = b;
  OnMove(bounds_);
}

void TTerminalForm::Moved(const TFormBounds& b) {
  const int dx = b.Left - bounds_.Left, dy = b.Top - bounds_.Top;
  bounds_ = b;
  if (dx != 0 || dy != 0) l_.main.PassLockedMove(dx, dy);
}

bool TTerminalForm::KeyDown(TShiftState shift) {
  if (shift.shift && !shift.ctrl && !shift.alt) {
    l_.input.BringToFront();
    return true;
  }
  return false;
}

void TTerminalForm::OpenFind(TTerminalView v) {
  TTraceScope scope('T', kClass, "OpenFind");
  findView_ = v;
  find_.Open(View(v));
}

void TTerminalForm::Close() {
  TTraceScope scope('T', kClass, "FormClose");
  l_.main.TerminalFormClosed();
  OnShowChange(false);
}

void TTerminalForm::SetMotionInterval(int ms) {
  if (ms < 0) return;  // a damaged setting keeps the interval in use
  for (auto& v : views_) v->SetMotionInterval(ms);
}

void TTerminalForm::SetHalfScroll(bool on) {
  for (auto& v : views_) v->SetHalfScroll(on);
}

void TTerminalForm::SetEightyColumns(bool on) {
  for (auto& v : views_) v->SetEightyColumns(on);
}

void TTerminalForm::SetVSpaceMargin(int n) {
  for (auto& v : views_) v->SetVSpace(n);
}

void TTerminalForm::SetAccentColors(TColor color, TColor back) {
  for (auto& v : views_) {
    v->SetAccentColor(color);
    v->SetAccentBackColor(back);
  }
  AppearanceChangedAll();
}

void TTerminalForm::SetAddressColors(TColor mail, TColor url) {
  for (auto& v : views_) {
    v->SetMailAddressColor(mail);
    v->SetAddressColor(url);
  }
  AppearanceChangedAll();
}

void TTerminalForm::AppearanceChangedAll() {
  for (int i = 0; i < 4; ++i) AppearanceChanged(static_cast<TTerminalView>(i));
}

void TTerminalForm::SetViewFont(TTerminalView v, const TFontSpec& font) {
  View(v).SetFont(font);
  if (v != TTerminalView::Etc) View(v).SetConvColor(font.color);
  AppearanceChanged(v);
}

void TTerminalForm::SetViewColor(TTerminalView v, TColor background) {
  View(v).SetColor(background);
  AppearanceChanged(v);
}

void TTerminalForm::SetHandleColor(TTerminalView v, TColor c) {
  if (v == TTerminalView::Etc) return;  // the auxiliary view shows no talk colours
  View(v).SetHandleColor(c);
  AppearanceChanged(v);
}

TColor TTerminalForm::NoticeColor(TTerminalView v) const {
  if (v == TTerminalView::Etc) return KindColor(0);
  return noticeColors_[static_cast<int>(v)];
}

void TTerminalForm::SetNoticeColor(TTerminalView v, TColor c) {
  if (v == TTerminalView::Etc) return;  // its lines take the colours of their kinds
  noticeColors_[static_cast<int>(v)] = c;
  AppearanceChanged(v);
}

TColor TTerminalForm::KindColor(int kind) const {
  if (kind < 1 || kind > 5) return View(TTerminalView::Etc).Font().color;
  return kindColors_[kind];
}

void TTerminalForm::SetKindColor(int kind, TColor c) {
  if (kind < 1 || kind > 5) return;
  kindColors_[kind] = c;
  AppearanceChanged(TTerminalView::Etc);
}

std::string TTerminalForm::DesktopFolder() const {
  auto v = l_.settings.Hive().ReadValue(THiveRoot::CurrentUser, kShellFolders, "Desktop");
  if (v && v->type == THiveValue::String && !v->data.empty()) return v->data;
  if (const char* xdg = std::getenv("XDG_DESKTOP_DIR"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/Desktop";
}

std::string TTerminalForm::ShortcutFolder() const {
  return shortcutDir_.empty() ? DesktopFolder() : shortcutDir_;
}

}  // namespace corvel
