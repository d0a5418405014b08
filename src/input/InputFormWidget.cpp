#include "input/InputFormWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "input/FunctionKeyBarWidget.h"
#include "input/InputBoxWidget.h"
#include "platform/Codec.h"
#include "views/CorvelViewWidget.h"
#include "platform/QtText.h"

namespace corvel {
namespace {
// Byte 0x5C as a reader of code page 932 sees it: the yen sign (the codec gives a backslash).
QString ToQtYen(std::string_view sjis) {
  return QtText(sjis).replace(QLatin1Char('\\'), QChar(0x00A5));
}

QString Utf(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The panels of the status bar, left to right, with their names and hints.
struct TPanelSpec {
  TInputPanel panel;
  const char* name;
  const char* hint;
};
constexpr TPanelSpec kStatusPanels[] = {
    {TInputPanel::Scramble, "ScramblePanel", "スクランブルコード"},
    {TInputPanel::Reply, "ReplyPanel", "ＰＡＧＥ再送信用のＪＯＢ(ID)番号"},
    {TInputPanel::Memo, "MemoPanel", "メモ内容・その他注意事項"},
    {TInputPanel::ActiveCH, "ActiveCHPanel", ""},
    {TInputPanel::MoniCH, "MoniCHPanel", ""},
    {TInputPanel::NoPage, "NoPagePanel", ""},
    {TInputPanel::Riseki, "RisekiPanel", ""},
    {TInputPanel::PopUp, "PopUpPanel", ""},
    {TInputPanel::Off, "OFFPanel", ""},
};

// The shortcut text of a key as the menus write it ("Ctrl+L", "Shift+F3"); empty for a key
// that types (a letter without Ctrl or Alt stays typing).
std::string ShortcutText(const QKeyEvent* e) {
  const int k = e->key();
  const Qt::KeyboardModifiers m = e->modifiers();
  const bool shift = m & Qt::ShiftModifier, ctrl = m & Qt::ControlModifier,
             alt = m & Qt::AltModifier;
  std::string name;
  bool functionKey = false;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) {
    name = std::string(1, static_cast<char>('A' + (k - Qt::Key_A)));
  } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    name = std::string(1, static_cast<char>('0' + (k - Qt::Key_0)));
  } else if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
    name = "F" + std::to_string(k - Qt::Key_F1 + 1);
    functionKey = true;
  } else {
    static const std::pair<int, const char*> kNames[] = {
        {Qt::Key_Tab, "Tab"},        {Qt::Key_Backtab, "Tab"}, {Qt::Key_Return, "Enter"},
        {Qt::Key_Enter, "Enter"},    {Qt::Key_Escape, "Esc"},  {Qt::Key_Space, "Space"},
        {Qt::Key_Backspace, "BkSp"}, {Qt::Key_Insert, "Ins"},  {Qt::Key_Delete, "Del"},
        {Qt::Key_Home, "Home"},      {Qt::Key_End, "End"},     {Qt::Key_PageUp, "PgUp"},
        {Qt::Key_PageDown, "PgDn"},  {Qt::Key_Up, "Up"},       {Qt::Key_Down, "Down"},
        {Qt::Key_Left, "Left"},      {Qt::Key_Right, "Right"}};
    for (const auto& [key, text] : kNames)
      if (k == key) name = text;
    if (name.empty()) return {};
  }
  if (!ctrl && !alt && !functionKey) return {};
  return std::string(shift ? "Shift+" : "") + (ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + name;
}

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys of the input box's own menu items.
enum class TBoxKey {
  None,
  CopyOrCenter,
  Right,
  Push,
  Clear,
  Transform,
  Soliloquy,
  Paste,
  Cut,
  Copy,
  Bell,
  RemoveHandle,
  CopyModeUp,
  CopyModeDown
};

TBoxKey BoxKeyOf(const QKeyEvent* e) {
  const Qt::KeyboardModifiers m =
      e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = e->key();
  if (m == Qt::ControlModifier) {
    switch (k) {
      case Qt::Key_C:
        return TBoxKey::CopyOrCenter;
      case Qt::Key_R:
        return TBoxKey::Right;
      case Qt::Key_S:
        return TBoxKey::Push;
      case Qt::Key_Backspace:
        return TBoxKey::Clear;
      case Qt::Key_Y:
        return TBoxKey::Transform;
      case Qt::Key_K:
        return TBoxKey::Soliloquy;
      case Qt::Key_V:
        return TBoxKey::Paste;
      case Qt::Key_X:
        return TBoxKey::Cut;
      case Qt::Key_Insert:
        return TBoxKey::Copy;
      case Qt::Key_G:
        return TBoxKey::Bell;
      default:
        return TBoxKey::None;
    }
  }
  if (m == Qt::NoModifier && k == Qt::Key_Escape) return TBoxKey::RemoveHandle;
  if (m == Qt::ShiftModifier) {
    if (k == Qt::Key_Insert) return TBoxKey::Paste;
    if (k == Qt::Key_Up) return TBoxKey::CopyModeUp;
    if (k == Qt::Key_Down) return TBoxKey::CopyModeDown;
  }
  return TBoxKey::None;
}

}  // namespace

InputFormWidget::InputFormWidget(TInputForm& form, TEventLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("InputForm"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* inputPanel = new QWidget(this);
  inputPanel->setObjectName(QStringLiteral("InputPanel"));
  auto* row = new QHBoxLayout(inputPanel);
  handlePanel_ = new QLabel(inputPanel);
  handlePanel_->setObjectName(QStringLiteral("HandlePanel"));
  handlePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  handlePanel_->setContextMenuPolicy(Qt::CustomContextMenu);
  handlePanel_->setTextFormat(Qt::PlainText);
  handlePanel_->setMaximumWidth(240);  // a long handle does not crowd out the input box
  box_ = new InputBoxWidget(inputPanel);
  beoff_ = new QPushButton(Utf("離席"), inputPanel);
  beoff_->setObjectName(QStringLiteral("BeoffButton"));
  beoff_->setToolTip(Utf("離席モード"));
  beoff_->setCheckable(true);
  center_ = new QPushButton(Utf("中央"), inputPanel);
  center_->setObjectName(QStringLiteral("CenterButton"));
  center_->setToolTip(Utf("センタリング"));
  right_ = new QPushButton(Utf("右寄"), inputPanel);
  right_->setObjectName(QStringLiteral("RightButton"));
  right_->setToolTip(Utf("右寄せ"));
  for (QPushButton* b : {beoff_, center_, right_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  row->addWidget(handlePanel_);
  row->addWidget(box_, 1);
  row->addWidget(beoff_);
  row->addWidget(center_);
  row->addWidget(right_);
  column->addWidget(inputPanel);

  keys_ = new FunctionKeyBarWidget(
      form_.Keys(), [this](const std::function<void()>& work) { Guard(work); }, this);
  column->addWidget(keys_);

  status_ = new QStatusBar(this);
  status_->setObjectName(QStringLiteral("StatusBar"));
  status_->setSizeGripEnabled(false);
  column->addWidget(status_);
  BuildPanels();
  BuildMenus();
  setFocusProxy(box_);

  connect(beoff_, &QPushButton::clicked, this, [this] {
    Guard([&] { form_.BeoffButtonClick(); });
    beoff_->setChecked(form_.State().AwayMode);
  });
  connect(center_, &QPushButton::clicked, this,
          [this] { Guard([&] { form_.SendAligned(true); }); });
  connect(right_, &QPushButton::clicked, this,
          [this] { Guard([&] { form_.SendAligned(false); }); });
  connect(handlePanel_, &QLabel::customContextMenuRequested, this,
          [this](const QPoint& p) { handleMenu_->popup(handlePanel_->mapToGlobal(p)); });

  box_->OnKeyPress = [this](QKeyEvent* e) { return KeyPress(e); };
  box_->OnWantsKey = [this](QKeyEvent* e) { return WantsKey(e); };
  box_->OnKeyRelease = [this](QKeyEvent* e) { KeyRelease(e); };
  box_->OnContextMenu = [this](QPoint p) { ShowBoxMenu(p); };
  box_->OnFocusOut = [this] { ReleaseModifiers(); };
  connect(box_, &QLineEdit::textChanged, this, [this] { BoxEdited(); });
  connect(box_, &QLineEdit::cursorPositionChanged, this, [this] { BoxEdited(); });
  connect(box_, &QLineEdit::selectionChanged, this, [this] { BoxEdited(); });

  connections_.emplace_back(form_.OnCaptionChange, [this] { ShowCaption(); });
  connections_.emplace_back(form_.OnPanelChange,
                            [this](TInputPanel p, const std::string&) { ShowPanel(p); });
  connections_.emplace_back(form_.OnLayoutChange, [this] { ApplyLayout(); });
  connections_.emplace_back(form_.OnFocusRequest, [this] {
    box_->setFocus(Qt::OtherFocusReason);
    // From another of the program's windows the input window comes forward; a host line that
    // arrives while the user works in another program takes no focus from it.
    if (QApplication::activeWindow() && !isActiveWindow()) activateWindow();
  });
  connections_.emplace_back(form_.Box().OnChange, [this] {
    if (!pushing_) ShowBox();
  });

  for (int p = 0; p < kInputPanelCount; ++p) ShowPanel(static_cast<TInputPanel>(p));
  ShowCaption();
  ShowBox();
  ApplyLayout();
}

InputFormWidget::~InputFormWidget() = default;

void InputFormWidget::BuildPanels() {
  for (const TPanelSpec& spec : kStatusPanels) {
    auto* label = new QLabel(status_);
    label->setObjectName(QString::fromLatin1(spec.name));
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(Utf(spec.hint));
    label->setMinimumWidth(24);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A long memo or notice is cut at the panel's edge rather than widening the window.
    if (spec.panel == TInputPanel::Memo)
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->installEventFilter(this);
    status_->addWidget(label, spec.panel == TInputPanel::Memo ? 1 : 0);
    panels_[static_cast<int>(spec.panel)] = label;
    if (spec.panel == TInputPanel::Riseki || spec.panel == TInputPanel::PopUp ||
        spec.panel == TInputPanel::Off)
      label->setCursor(Qt::PointingHandCursor);  // a click switches the mode
  }
  panels_[static_cast<int>(TInputPanel::Handle)] = handlePanel_;
}

void InputFormWidget::BuildMenus() {
  boxMenu_ = new QMenu(this);
  auto add = [this](const char* caption, const char* keys, std::function<void()> action) {
    QAction* a = boxMenu_->addAction(Utf(caption) + QLatin1Char('\t') + QString::fromLatin1(keys));
    connect(a, &QAction::triggered, this, [this, action] { Guard(action); });
    return a;
  };
  add("センタリング", "Ctrl+C", [this] { form_.SendAligned(true); });
  add("右寄せ", "Ctrl+R", [this] { form_.SendAligned(false); });
  add("入力文字列の一時待避", "Ctrl+S", [this] { form_.PushInputText(); });
  add("呼びかけの削除", "Esc", [this] { form_.Keys().RemoveHandle(); });
  add("入力画面のクリア", "Ctrl+BkSp", [this] { form_.ClearInputBox(); });
  add("文字化け送信", "Ctrl+Y", [this] { form_.SendTransformed(); });
  add("「独り言」発言", "Ctrl+K", [this] { form_.SendSoliloquy(); });
  boxMenu_->addSeparator();
  copyAction_ = add("ｺﾋﾟｰ(&C)", "Ctrl+C", [this] { form_.CopySelection(); });
  pasteAction_ = add("貼り付け(&V)", "Ctrl+V", [this] { Paste(); });
  boxMenu_->addSeparator();
  add("コピーモード上", "Shift+Up", [this] { form_.FormKeyDown(TInputForm::kUp, true, false); });
  add("コピーモード下", "Shift+Down",
      [this] { form_.FormKeyDown(TInputForm::kDown, true, false); });

  handleMenu_ = new QMenu(this);
  QAction* change = handleMenu_->addAction(Utf("ﾊﾝﾄﾞﾙの変更(&H)"));
  connect(change, &QAction::triggered, this,
          [this] { Guard([&] { form_.ChangeHandleByPrompt(); }); });
}

void InputFormWidget::ShowBoxMenu(QPoint globalPos) {
  copyAction_->setEnabled(form_.Box().SelLength() > 0);
  pasteAction_->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
  boxMenu_->popup(globalPos);
}

// ---- What the model announces

void InputFormWidget::ShowCaption() {
  setWindowTitle(ToQtYen(form_.Caption()));
}

void InputFormWidget::ShowPanel(TInputPanel panel) {
  QLabel* label = Panel(panel);
  const TInputPanels& p = form_.Panels();
  label->setText(QtText(p.Text(panel)));
  if (panel == TInputPanel::Scramble) label->setFixedWidth(p.scrambleWidth);
  if (panel == TInputPanel::Reply) label->setFixedWidth(p.replyWidth);
  if (panel == TInputPanel::Riseki) beoff_->setChecked(form_.State().AwayMode);
}

void InputFormWidget::ApplyLayout() {
  const TInputSettings& s = form_.Settings();
  handlePanel_->setVisible(s.handlePanel);
  beoff_->setVisible(s.beoffButton);
  center_->setVisible(s.centerButton);
  right_->setVisible(s.rightButton);
  keys_->setVisible(s.button);
  status_->setVisible(s.status);
  const std::pair<TInputPanel, bool> shown[] = {
      {TInputPanel::Reply, s.repagePanel}, {TInputPanel::Scramble, s.scrPanel},
      {TInputPanel::MoniCH, s.monPanel},   {TInputPanel::ActiveCH, s.activePanel},
      {TInputPanel::Off, s.offPanel},      {TInputPanel::PopUp, s.popupPanel}};
  for (const auto& [panel, visible] : shown) Panel(panel)->setVisible(visible);

  // The extra spacing options: room between the parts of the input panel, and around it.
  auto* row = static_cast<QHBoxLayout*>(box_->parentWidget()->layout());
  row->setSpacing(s.addspace ? 4 : 1);
  const int margin = s.addspace98 ? 4 : 2;
  row->setContentsMargins(margin, margin, margin, margin);

  box_->setFont(QtFontOf(s.font));
  QPalette palette = box_->palette();
  palette.setColor(QPalette::Base, QtColorOf(s.color, palette));
  palette.setColor(QPalette::Text, QtColorOf(s.font.color, palette));
  box_->setPalette(palette);
  keys_->setFont(QtFontOf(TFontSpec{}));
  handlePanel_->setFont(QtFontOf(TFontSpec{}));

  // The height follows the layout; the place and width are the stored ones.
  placing_ = true;
  layout()->activate();
  setFixedHeight(sizeHint().height());
  setMinimumWidth(160);
  resize(std::max(s.width, 160), height());
  move(s.left, s.top);
  placing_ = false;
}

void InputFormWidget::ShowBox() {
  const TInputBox& model = form_.Box();
  TInputBoxText positions(model.Text());
  const QString text = QString::fromStdU16String(positions.Utf16());
  applying_ = true;
  if (box_->text() != text) box_->setText(text);
  const int start = positions.ToUtf16(model.SelStart());
  const int end = positions.ToUtf16(model.SelStart() + model.SelLength());
  if (end > start)
    box_->setSelection(start, end - start);
  else
    box_->setCursorPosition(start);
  shownText_ = text;
  shownPositions_ = std::move(positions);
  applying_ = false;
}

// ---- What the user does

void InputFormWidget::BoxEdited() {
  if (applying_) return;
  Guard([&] {
    const QString text = box_->text();
    std::optional<TInputBoxText> edited;
    const TInputBoxText* positions = &shownPositions_;
    std::optional<std::string> sjis;
    if (text != shownText_) {
      std::string refused;
      sjis = EncodeTyped(text.toStdU16String(), &refused);
      if (!sjis) {
        form_.RefuseUnmappable(refused);
        ShowBox();
        return;
      }
      edited.emplace(*sjis);
      positions = &*edited;
    }
    int start = box_->cursorPosition(), end = start;
    if (box_->hasSelectedText()) {
      start = box_->selectionStart();
      end = start + static_cast<int>(box_->selectedText().size());
    }
    const int from = positions->ToBytes(start);
    const int length = positions->ToBytes(end) - from;
    pushing_ = true;
    bool taken = true;
    try {
      if (sjis)
        taken = form_.EditBox(*sjis, from, length);
      else
        form_.Box().SetSelection(from, length);
    } catch (...) {
      pushing_ = false;
      throw;
    }
    pushing_ = false;
    // A refused text, or one whose code page 932 form reads back otherwise (the JIS wave dash
    // becomes the full-width tilde), shows as the model has it.
    if (!taken || (edited && QString::fromStdU16String(edited->Utf16()) != text)) {
      ShowBox();
      return;
    }
    if (edited) {
      shownText_ = text;
      shownPositions_ = std::move(*edited);
    }
  });
}

void InputFormWidget::Paste() {
  // The clipboard's own text, so that a character outside code page 932 is refused rather than
  // pasted as another.
  const QString text = QGuiApplication::clipboard()->text();
  std::string refused;
  const auto sjis = EncodeTyped(text.toStdU16String(), &refused);
  if (!sjis)
    form_.RefuseUnmappable(refused);
  else
    form_.PasteText(*sjis);
}

bool InputFormWidget::WantsKey(QKeyEvent* e) const {
  const int k = e->key();
  if (BoxKeyOf(e) != TBoxKey::None || IsEnter(k) || (k >= Qt::Key_F1 && k <= Qt::Key_F12))
    return true;
  return form_.MirrorFinds(ShortcutText(e));
}

bool InputFormWidget::KeyPress(QKeyEvent* e) {
  bool taken = false;
  Guard([&] {
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    const bool shift = m & Qt::ShiftModifier, ctrl = m & Qt::ControlModifier,
               alt = m & Qt::AltModifier;
    form_.KeyPressed();
    switch (k) {
      case Qt::Key_Shift:
        form_.ModifierDown(TModifier::Shift);
        if (ctrl) {
          form_.ShiftCtrlDown();
          taken = true;  // once, not again from the window
        }
        return;
      case Qt::Key_Control:
        form_.ModifierDown(TModifier::Ctrl);
        if (shift) {
          form_.ShiftCtrlDown();
          taken = true;
        }
        return;
      case Qt::Key_Alt:
        form_.ModifierDown(TModifier::Alt);
        return;
      default:
        break;
    }
    if (box_->Composing()) {
      // The input method has the keys; Enter ends the composition and sends nothing.
      if (IsEnter(k)) {
        box_->CommitComposition();
        taken = true;
      }
      return;
    }
    taken = true;
    switch (BoxKeyOf(e)) {
      case TBoxKey::CopyOrCenter:
        form_.CopyOrCenter();
        return;
      case TBoxKey::Right:
        form_.SendAligned(false);
        return;
      case TBoxKey::Push:
        form_.PushInputText();
        return;
      case TBoxKey::Clear:
        form_.ClearInputBox();
        return;
      case TBoxKey::Transform:
        form_.SendTransformed();
        return;
      case TBoxKey::Soliloquy:
        form_.SendSoliloquy();
        return;
      case TBoxKey::Paste:
        Paste();
        return;
      case TBoxKey::Cut:
        form_.CutSelection();
        return;
      case TBoxKey::Copy:
        form_.CopySelection();
        return;
      case TBoxKey::Bell:
        form_.FormKeyDown(TInputForm::kCtrlG, false, true);
        return;
      case TBoxKey::RemoveHandle:
        form_.Keys().RemoveHandle();
        return;
      case TBoxKey::CopyModeUp:
        form_.FormKeyDown(TInputForm::kUp, true, false);
        return;
      case TBoxKey::CopyModeDown:
        form_.FormKeyDown(TInputForm::kDown, true, false);
        return;
      case TBoxKey::None:
        break;
    }
    if (form_.MirrorShortcut(ShortcutText(e))) return;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
      form_.FunctionKeyDown(k - Qt::Key_F1, {shift, ctrl, alt});
      return;
    }
    if (IsEnter(k)) {
      form_.InputBoxKeyPress();
      return;
    }
    taken = false;
    if (alt) return;
    static const std::pair<int, TInputForm::TKey> kKeys[] = {
        {Qt::Key_Up, TInputForm::kUp},         {Qt::Key_Down, TInputForm::kDown},
        {Qt::Key_PageUp, TInputForm::kPageUp}, {Qt::Key_PageDown, TInputForm::kPageDown},
        {Qt::Key_Home, TInputForm::kHome},     {Qt::Key_End, TInputForm::kEnd}};
    for (const auto& [qt, key] : kKeys)
      if (k == qt) taken = form_.FormKeyDown(key, shift, ctrl);
  });
  return taken;
}

void InputFormWidget::KeyRelease(QKeyEvent* e) {
  Qt::KeyboardModifiers m = e->modifiers();
  // The key released is no longer held, whatever the event says of it.
  if (e->key() == Qt::Key_Shift) m &= ~Qt::ShiftModifier;
  if (e->key() == Qt::Key_Control) m &= ~Qt::ControlModifier;
  if (e->key() == Qt::Key_Alt) m &= ~Qt::AltModifier;
  const TModifierState held{bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier),
                            bool(m & Qt::AltModifier)};
  Guard([&] { form_.ModifierUp(held); });
}

void InputFormWidget::ReleaseModifiers() {
  // A modifier released while another window had the keyboard is never reported here.
  Guard([&] { form_.ModifierUp({}); });
}

void InputFormWidget::keyPressEvent(QKeyEvent* event) {
  if (!KeyPress(event)) QWidget::keyPressEvent(event);
}

void InputFormWidget::keyReleaseEvent(QKeyEvent* event) {
  KeyRelease(event);
  QWidget::keyReleaseEvent(event);
}

bool InputFormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == Panel(TInputPanel::Riseki)) {
      Guard([&] { form_.BeoffButtonClick(); });
      return true;
    }
    if (watched == Panel(TInputPanel::Off)) {
      Guard([&] { form_.ToggleAutoOff(); });
      return true;
    }
    if (watched == Panel(TInputPanel::PopUp)) {
      Guard([&] { form_.TogglePopup(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void InputFormWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) ReleaseModifiers();
  QWidget::changeEvent(event);
}

// ---- The window

void InputFormWidget::ReportBounds() {
  if (placing_ || !isVisible()) return;
  Guard([&] { form_.SetBounds(x(), y(), width()); });
}

void InputFormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  ReportBounds();
}

void InputFormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ReportBounds();
}

void InputFormWidget::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // Closing is the application's decision: it asks, and ends the program or not.
  event->ignore();
  emit closeRequested();
}

void InputFormWidget::CloseWindow() {
  closing_ = true;
  close();
}

}  // namespace corvel
