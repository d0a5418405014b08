#include "engine/SelectLinkWidget.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {

SelectLinkWidget::SelectLinkWidget(TSelectForm& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("SelectForm"));
  setWindowTitle(QtText(TSelectForm::Caption()));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  engines_ = new QGroupBox(QtText(TSelectForm::EngineGroupCaption()));
  engines_->setObjectName(QStringLiteral("EngineGroup"));
  auto* engineColumn = new QVBoxLayout(engines_);
  engineGroup_ = new QButtonGroup(this);
  const auto& names = form_.EngineNames();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    auto* radio = new QRadioButton(QtText(names[i]));
    radio->setObjectName(QStringLiteral("Engine%1").arg(i));
    engineGroup_->addButton(radio, i);
    engineColumn->addWidget(radio);
  }
  layout->addWidget(engines_);

  auto* fields = new QGridLayout;
  select_ = new QComboBox;
  select_->setObjectName(QStringLiteral("Select"));
  select_->setEditable(true);
  select_->setMinimumWidth(220);
  targetLabel_ = new QLabel;
  targetLabel_->setBuddy(select_);
  macro_ = new QLineEdit;
  macro_->setObjectName(QStringLiteral("Macro"));
  macroLabel_ = new QLabel(QStringLiteral("ﾏｸﾛ名(&M)"));
  macroLabel_->setBuddy(macro_);
  access_ = new QLineEdit;
  access_->setObjectName(QStringLiteral("Access"));
  access_->setMaxLength(9);
  auto* accessLabel = new QLabel(QStringLiteral("ｱｸｾｽ番号(&A)"));
  accessLabel->setBuddy(access_);
  fields->addWidget(targetLabel_, 0, 0);
  fields->addWidget(select_, 0, 1);
  fields->addWidget(macroLabel_, 1, 0);
  fields->addWidget(macro_, 1, 1);
  fields->addWidget(accessLabel, 2, 0);
  fields->addWidget(access_, 2, 1);
  fields->setColumnStretch(1, 1);
  layout->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setObjectName(QStringLiteral("OKButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->setAutoDefault(false);
  for (QPushButton* b : {ok_, cancel_}) b->setMinimumWidth(88);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  connect(engineGroup_, &QButtonGroup::idClicked, this,
          [this](int index) { Forward([&] { form_.ChangeEngine(index); }); });
  connect(select_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { Forward([&] { form_.select = SjisText(text); }); });
  connect(macro_, &QLineEdit::textChanged, this,
          [this](const QString& text) { Forward([&] { form_.macro = SjisText(text); }); });
  connect(access_, &QLineEdit::textChanged, this,
          [this](const QString& text) { Forward([&] { form_.accessText = SjisText(text); }); });
  connect(ok_, &QPushButton::clicked, this, &SelectLinkWidget::accept);
  connect(cancel_, &QPushButton::clicked, this, &SelectLinkWidget::reject);

  changed_ = TScopedConnection(form_.OnChanged, [this] { Sync(); });
  Sync();
}

SelectLinkWidget::~SelectLinkWidget() = default;

void SelectLinkWidget::Forward(const std::function<void()>& work) {
  if (!syncing_) loop_.Guard(work);
}

void SelectLinkWidget::accept() {
  Forward([&] { form_.Ok(); });
  QDialog::accept();
}

void SelectLinkWidget::Sync() {
  syncing_ = true;
  if (QAbstractButton* radio = engineGroup_->button(form_.EngineIndex())) radio->setChecked(true);
  targetLabel_->setText(QtText(form_.TargetLabel()));
  select_->clear();
  for (const std::string& target : form_.Targets()) select_->addItem(QtText(target));
  // The list's cursor on the target chosen, or on none, so that the arrow keys start there.
  select_->setCurrentIndex(select_->findText(QtText(form_.select), Qt::MatchExactly));
  select_->setEditText(QtText(form_.select));
  ShowText(macro_, form_.macro);
  ShowText(access_, form_.accessText);
  macro_->setEnabled(form_.MacroEnabled());
  macroLabel_->setEnabled(form_.MacroEnabled());
  syncing_ = false;
}

bool RunEngineSettings(TSelectForm& form, TEventLoop& loop, QWidget* parent) {
  SelectLinkWidget dialog(form, loop, parent);
  loop.Guard([&] { form.Show(); });
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace corvel
