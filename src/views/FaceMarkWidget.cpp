#include "views/FaceMarkWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "platform/Codec.h"
#include "views/CorvelViewWidget.h"
#include "platform/QtText.h"

namespace corvel {

FaceMarkFormWidget::FaceMarkFormWidget(TFaceMarkForm& form, TEventLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Tool), form_(&form), loop_(loop) {
  setObjectName(QStringLiteral("FaceMarkForm"));
  setWindowTitle(QString::fromUtf8("短文入力ｳｨﾝﾄﾞｳ"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("FaceMarkList"));
  list_->setUniformItemSizes(true);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  ShowLook();

  buttonPanel_ = new QWidget(this);
  buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), buttonPanel_);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  add_ = button("AddButton", "追加(&A)");
  delete_ = button("DeleteButton", "削除(&D)");
  up_ = button("UpButton", "↑");
  down_ = button("DownButton", "↓");
  QObject::connect(add_, &QPushButton::clicked, this,
                   [this] { Guard([&] { form_->AddButtonClick(); }); });
  QObject::connect(delete_, &QPushButton::clicked, this,
                   [this] { Guard([&] { form_->DeleteButtonClick(); }); });
  QObject::connect(up_, &QPushButton::clicked, this,
                   [this] { Guard([&] { form_->UpButtonClick(); }); });
  QObject::connect(down_, &QPushButton::clicked, this,
                   [this] { Guard([&] { form_->DownButtonClick(); }); });
  // The selection, not the current row (which the list sets by itself on taking the focus).
  QObject::connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    if (showing_) return;
    const auto chosen = list_->selectedItems();
    const int row = chosen.isEmpty() ? -1 : list_->row(chosen.front());
    Guard([&] { form_->SetItemIndex(row); });
  });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem*) { Guard([&] { form_->ListDoubleClick(); }); });
  QObject::connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
    if (!showing_) Guard([&] { form_->SetTopIndex(top); });
  });
  changed_ = TScopedConnection(form_->OnChange, [this] { ShowModel(); });

  showing_ = true;
  const TFaceMarkForm::TBounds& b = form_->Bounds();
  move(b.left, b.top);
  resize(b.width, b.height);
  showing_ = false;
  ShowModel();
}

FaceMarkFormWidget::~FaceMarkFormWidget() = default;

void FaceMarkFormWidget::Release() {
  changed_.Reset();
  form_ = nullptr;
  hide();
}

void FaceMarkFormWidget::ShowLook() {
  list_->setFont(QtFontOf(form_->Font));
  QPalette palette = list_->palette();
  palette.setColor(QPalette::Base, QtColorOf(form_->Color, palette));
  palette.setColor(QPalette::Text, QtColorOf(form_->Font.color, palette));
  list_->setPalette(palette);
}

void FaceMarkFormWidget::ShowModel() {
  if (!form_) return;
  ShowLook();
  showing_ = true;
  const auto& items = form_->Items();
  bool same = list_->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < list_->count(); ++i)
    same = list_->item(i)->text() == QtText(items[static_cast<std::size_t>(i)]);
  if (!same) {
    list_->clear();
    for (const std::string& item : items) list_->addItem(QtText(item));
  }
  list_->setCurrentRow(form_->ItemIndex());
  if (form_->ItemIndex() < 0) list_->clearSelection();
  list_->verticalScrollBar()->setValue(form_->TopIndex());
  delete_->setEnabled(form_->DeleteEnabled());
  showing_ = false;
  if (form_->Closed()) hide();
}

void FaceMarkFormWidget::PlaceButtons() {
  const int h = TFaceMarkForm::kButtonPanelHeight;
  buttonPanel_->setGeometry(0, height() - h, width(), h);
  list_->setGeometry(0, 0, width(), height() - h);
  const auto places = TFaceMarkForm::ButtonLayout(width());
  QPushButton* buttons[] = {add_, delete_, up_, down_};
  for (int i = 0; i < 4; ++i) buttons[i]->setGeometry(places[i].left, 0, places[i].width, h);
  Guard([&] {
    const int rowHeight = list_->count() ? list_->sizeHintForRow(0) : TFaceMarkForm::kItemHeight;
    form_->SetVisibleRows(list_->viewport()->height() / std::max(1, rowHeight));
  });
}

bool FaceMarkFormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  auto* e = static_cast<QKeyEvent*>(event);
  bool taken = false;
  Guard([&] {
    const Qt::KeyboardModifiers m =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = e->key();
    if (k == Qt::Key_Escape) {
      form_->EscapePressed();
      taken = true;
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      taken = form_->ListKeyPress('\r');
    } else if (e->text() == QStringLiteral(" ") || e->text() == QStringLiteral("@")) {
      taken = form_->ListKeyPress(e->text().toLatin1().at(0));
    } else if (m == Qt::ShiftModifier && k != Qt::Key_Shift) {
      form_->ShiftKeyPressed();
    }
  });
  return taken;
}

void FaceMarkFormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  Guard([&] { form_->Close(); });
}

void FaceMarkFormWidget::SaveBounds() {
  if (showing_ || !isVisible() || !form_) return;
  form_->SetBounds({x(), y(), width(), height()});
}

void FaceMarkFormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  SaveBounds();
}

void FaceMarkFormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceButtons();
  SaveBounds();
}

}  // namespace corvel
