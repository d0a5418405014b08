#include "data/DataFormWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {
namespace {
QString Utf(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// A multi-line field as lines; an empty field holds none.
std::vector<std::string> LinesOf(const QString& text) {
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(SjisText(line));
  return lines;
}
QString TextOf(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QtText(line);
  return out.join(QLatin1Char('\n'));
}

void SetText(QLineEdit* edit, const std::string& sjis) {
  const QString text = QtText(sjis);
  if (edit->text() != text) edit->setText(text);
}
void SetText(QPlainTextEdit* edit, const std::vector<std::string>& lines) {
  const QString text = TextOf(lines);
  if (edit->toPlainText() != text) edit->setPlainText(text);
}

QStringList RecordHeaders() {
  return {Utf("✓"),      Utf("G"),      Utf("ID"),     Utf("ﾊﾝﾄﾞﾙ"),
          Utf("ﾆｯｸﾈｰﾑ"), Utf("登録日"), Utf("更新日"), Utf("ﾒﾓ")};
}

// The result window's columns of a log line: date, file, line, text.
constexpr int kLogColumns = 4;

void SetCell(QTableWidget* table, int row, int column, const QString& text) {
  QTableWidgetItem* item = table->item(row, column);
  if (!item) table->setItem(row, column, item = new QTableWidgetItem);
  if (item->text() != text) item->setText(text);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(Utf(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// ---- The edit window

EditFormDialog::EditFormDialog(TEditForm& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("EditForm"));
  setWindowTitle(QtText(TEditForm::Caption()));
  auto line = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  id_ = line("IDEdit");
  handle_ = line("HandleEdit");
  alias_ = line("AliasEdit");
  memo_ = line("MemoEdit");
  group_ = new QComboBox(this);
  group_->setObjectName(QStringLiteral("GroupEdit"));
  autoRegist_ = new QCheckBox(Utf("発見したら、PAGE/SEND送出ｺﾏﾝﾄﾞをﾌｧﾝｸｼｮﾝｷｰに登録する(&R)"), this);
  autoRegist_->setObjectName(QStringLiteral("AutoRegist"));
  registDate_ = new QLabel(this);
  registDate_->setObjectName(QStringLiteral("RegistDate"));
  updateDate_ = new QLabel(this);
  updateDate_->setObjectName(QStringLiteral("UpdateDate"));
  auto* pages = new QTabWidget(this);
  memo2_ = new QPlainTextEdit(pages);
  memo2_->setObjectName(QStringLiteral("Memo2"));
  profile_ = new QPlainTextEdit(pages);
  profile_->setObjectName(QStringLiteral("Profile"));
  pages->addTab(memo2_, Utf("詳細ﾒﾓ"));
  pages->addTab(profile_, Utf("ﾌﾟﾛﾌｨｰﾙ"));
  record_ = Button(this, "RecordButton", "登録");
  record_->setDefault(true);
  QPushButton* clear = Button(this, "ClearButton", "クリア(&L)");
  QPushButton* cancel = Button(this, "CancelButton", "キャンセル");
  search_ = Button(this, "SearchID", "検索(&S)");
  QPushButton* groups = Button(this, "GroupEditButton", "ｸﾞﾙｰﾌﾟ編集(&E)");

  auto* idRow = new QHBoxLayout;
  idRow->addWidget(id_, 1);
  idRow->addWidget(search_);
  auto* groupRow = new QHBoxLayout;
  groupRow->addWidget(group_, 1);
  groupRow->addWidget(groups);
  auto* fields = new QFormLayout;
  auto buddy = [this](const char* caption, QWidget* field) {
    auto* label = new QLabel(Utf(caption), this);
    label->setBuddy(field);
    return label;
  };
  fields->addRow(buddy("ID(&I)", id_), idRow);
  fields->addRow(Utf("ﾊﾝﾄﾞﾙ(&H)"), handle_);
  fields->addRow(Utf("ﾆｯｸﾈｰﾑ(&N)"), alias_);
  fields->addRow(Utf("ﾒﾓ(&M)"), memo_);
  fields->addRow(buddy("ｸﾞﾙｰﾌﾟ(&G)", group_), groupRow);
  auto* dates = new QHBoxLayout;
  dates->addWidget(registDate_);
  dates->addWidget(updateDate_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {record_, clear, cancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(autoRegist_);
  layout->addLayout(dates);
  layout->addWidget(pages, 1);
  layout->addLayout(buttons);
  resize(460, 420);

  auto edited = [this](QLineEdit* edit, void (TEditForm::*set)(std::string)) {
    connect(edit, &QLineEdit::textEdited, this, [this, set](const QString& text) {
      if (!showing_) Guard([&] { (form_.*set)(SjisText(text)); });
    });
  };
  edited(id_, &TEditForm::SetIDEdit);
  edited(handle_, &TEditForm::SetHandleEdit);
  edited(alias_, &TEditForm::SetAliasEdit);
  edited(memo_, &TEditForm::SetMemoEdit);
  connect(group_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!showing_) Guard([&] { form_.SetGroupIndex(index); });
  });
  connect(autoRegist_, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) Guard([&] { form_.SetAutoRegist(on); });
  });
  connect(memo2_, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) Guard([&] { form_.SetMemo2(LinesOf(memo2_->toPlainText())); });
  });
  connect(profile_, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) Guard([&] { form_.SetProfile(LinesOf(profile_->toPlainText())); });
  });
  connect(record_, &QPushButton::clicked, this,
          [this] { Guard([&] { form_.RecordButtonClick(); }); });
  connect(clear, &QPushButton::clicked, this, [this] { Guard([&] { form_.ClearClick(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { Guard([&] { form_.CancelClick(); }); });
  connect(search_, &QPushButton::clicked, this, [this] { Guard([&] { form_.SearchIDClick(); }); });
  connect(groups, &QPushButton::clicked, this, [this] { Guard([&] { form_.GroupEditClick(); }); });
  changed_ = TScopedConnection(form_.OnChange, [this] { ShowModel(); });
  ShowModel();
  if (form_.Focus() == TEditForm::TFocus::Memo) memo_->setFocus();
  if (form_.Focus() == TEditForm::TFocus::Group) group_->setFocus();
}

void EditFormDialog::ShowModel() {
  showing_ = true;
  SetText(id_, form_.IDEdit());
  SetText(handle_, form_.HandleEdit());
  SetText(alias_, form_.AliasEdit());
  SetText(memo_, form_.MemoEdit());
  QStringList items;
  for (const std::string& item : form_.GroupItems()) items << QtText(item);
  QStringList shown;
  for (int i = 0; i < group_->count(); ++i) shown << group_->itemText(i);
  if (shown != items) {
    group_->clear();
    group_->addItems(items);
  }
  group_->setCurrentIndex(form_.GroupIndex());
  autoRegist_->setChecked(form_.AutoRegist());
  registDate_->setText(QtText(form_.RegistDate()));
  updateDate_->setText(QtText(form_.UpdateDate()));
  SetText(memo2_, form_.Memo2());
  SetText(profile_, form_.Profile());
  record_->setEnabled(form_.RecordEnabled());
  search_->setEnabled(form_.SearchEnabled());
  showing_ = false;
  if (form_.ModalResult() == TModalResult::Ok) done(QDialog::Accepted);
  if (form_.ModalResult() == TModalResult::Cancel) done(QDialog::Rejected);
}

void EditFormDialog::reject() {
  if (form_.ModalResult() == TModalResult::None) {
    Guard([&] { form_.CancelClick(); });  // announces, and the window closes
    return;
  }
  QDialog::reject();
}

// ---- The group window

GroupFormDialog::GroupFormDialog(TGroupForm& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("GroupForm"));
  setWindowTitle(QtText(TGroupForm::Caption()));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("GroupList"));
  QFont fixed = list_->font();
  fixed.setFamily(QStringLiteral("IPAGothic"));
  list_->setFont(fixed);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("NameEdit"));
  autoDelete_ = new QCheckBox(Utf("コルベル終了時に、このグループ内のデータを削除する(&R)"), this);
  autoDelete_->setObjectName(QStringLiteral("AutoDelete"));
  update_ = Button(this, "UpdateButton", "更新(&A)");
  delete_ = Button(this, "DeleteButton", "削除(&D)");
  ok_ = Button(this, "OkButton", "ＯＫ(&O)");
  QPushButton* cancel = Button(this, "CancelButton", "キャンセル");
  auto* edits = new QHBoxLayout;
  edits->addWidget(name_, 1);
  edits->addWidget(update_);
  edits->addWidget(delete_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(edits);
  layout->addWidget(autoDelete_);
  layout->addLayout(buttons);
  resize(360, 460);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_) Guard([&] { form_.Select(row); });
  });
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { Guard([&] { form_.NameEdit = SjisText(text); }); });
  connect(autoDelete_, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) Guard([&] { form_.AutoDelete = on; });
  });
  connect(update_, &QPushButton::clicked, this, [this] { Guard([&] { form_.UpdateClick(); }); });
  connect(delete_, &QPushButton::clicked, this, [this] { Guard([&] { form_.DeleteClick(); }); });
  connect(ok_, &QPushButton::clicked, this, [this] { Guard([&] { form_.OkClick(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { Guard([&] { form_.CancelClick(); }); });
  changed_ = TScopedConnection(form_.OnChange, [this] { ShowModel(); });
  ShowModel();
}

void GroupFormDialog::ShowModel() {
  showing_ = true;
  const std::vector<std::string> lines = form_.Lines();
  if (list_->count() != static_cast<int>(lines.size())) {
    list_->clear();
    for (const std::string& line : lines) list_->addItem(QtText(line));
  } else {
    for (int i = 0; i < list_->count(); ++i)
      list_->item(i)->setText(QtText(lines[static_cast<std::size_t>(i)]));
  }
  list_->setCurrentRow(form_.ItemIndex());
  SetText(name_, form_.NameEdit);
  autoDelete_->setChecked(form_.AutoDelete);
  showing_ = false;
  if (form_.ModalResult() == TModalResult::Ok) done(QDialog::Accepted);
  if (form_.ModalResult() == TModalResult::Cancel) done(QDialog::Rejected);
}

void GroupFormDialog::reject() {
  if (form_.ModalResult() == TModalResult::None) {
    Guard([&] { form_.CancelClick(); });
    return;
  }
  QDialog::reject();
}

// ---- The result window

ResultFormWidget::ResultFormWidget(TResultForm& form, TEventLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("ResultForm"));
  setWindowTitle(QtText(TResultForm::Caption()));
  table_ = new QTableWidget(0, TResultForm::rcCount, this);
  table_->setObjectName(QStringLiteral("ResultList"));
  table_->setHorizontalHeaderLabels(RecordHeaders());
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setSortIndicatorShown(true);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusBar"));
  logText_ = new QLineEdit(this);
  logText_->setObjectName(QStringLiteral("LogSearchText"));
  auto* logLabel = new QLabel(Utf("ﾛｸﾞの検索(&L)"), this);
  logLabel->setBuddy(logText_);
  logButton_ = Button(this, "LogSearchButton", "検索");
  auto* logRow = new QHBoxLayout;
  logRow->setContentsMargins(4, 4, 4, 0);
  logRow->addWidget(logLabel);
  logRow->addWidget(logText_, 1);
  logRow->addWidget(logButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(logRow);
  layout->addWidget(table_, 1);
  layout->addWidget(status_);

  showing_ = true;
  for (int c = 0; c < TResultForm::rcCount; ++c)
    table_->setColumnWidth(c, form_.ColumnWidths[static_cast<std::size_t>(c)]);
  move(form_.Left, form_.Top);
  resize(form_.Width, form_.Height);
  showing_ = false;

  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { Guard([&] { form_.ClickHeader(column); }); });
  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) {
            if (!showing_ && shownMode_ == TResultForm::TMode::Records && column >= 0 &&
                column < TResultForm::rcCount)
              form_.ColumnWidths[static_cast<std::size_t>(column)] = width;
          });
  connect(table_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { Guard([&] { form_.OpenRow(row); }); });
  connect(logText_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (showing_) return;
    form_.Logs().Query = SjisText(text);
    logButton_->setEnabled(form_.Logs().SearchEnabled());
  });
  auto search = [this] { Guard([&] { form_.LogSearchClick(); }); };
  connect(logText_, &QLineEdit::returnPressed, this, search);
  connect(logButton_, &QPushButton::clicked, this, search);
  focusQuery_ = TScopedConnection(form_.OnFocusLogQuery, [this] {
    activateWindow();
    logText_->setFocus(Qt::OtherFocusReason);
    logText_->selectAll();
  });
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!showing_) Guard([&] { form_.Select(row); });
  });
  connect(table_, &QWidget::customContextMenuRequested, this, [this](QPoint at) { ShowMenu(at); });
  changed_ = TScopedConnection(form_.OnChange, [this] { ShowModel(); });
  ShowModel();
}

void ResultFormWidget::ShowModel() {
  showing_ = true;
  if (form_.Mode() == TResultForm::TMode::Logs)
    ShowLogLines();
  else
    ShowRecords();
  SetText(logText_, form_.Logs().Query);
  logText_->setEnabled(form_.Logs().Available());
  logButton_->setEnabled(form_.Logs().SearchEnabled());
  if (form_.Selected() < 0)
    table_->clearSelection();
  else
    table_->selectRow(form_.Selected());
  status_->setText(QtText(form_.StatusText()));
  showing_ = false;
  if (form_.Visible && !isVisible()) {
    show();
    raise();
  }
}

void ResultFormWidget::ShowRecords() {
  if (shownMode_ != TResultForm::TMode::Records) {
    shownMode_ = TResultForm::TMode::Records;
    table_->setRowCount(0);
    table_->setColumnCount(TResultForm::rcCount);
    table_->setHorizontalHeaderLabels(RecordHeaders());
    for (int c = 0; c < TResultForm::rcCount; ++c)
      table_->setColumnWidth(c, form_.ColumnWidths[static_cast<std::size_t>(c)]);
    table_->horizontalHeader()->setSortIndicatorShown(true);
  }
  table_->setRowCount(form_.RowCount());
  for (int r = 0; r < form_.RowCount(); ++r) {
    const TResultForm::TRow& row = form_.Row(r);
    for (int c = 0; c < TResultForm::rcCount; ++c)
      SetCell(table_, r, c, QtText(row[static_cast<std::size_t>(c)]));
  }
  table_->horizontalHeader()->setSortIndicator(
      form_.SortColumn(), form_.SortDir() > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ResultFormWidget::ShowLogLines() {
  const TLogResults& logs = form_.Logs();
  if (shownMode_ != TResultForm::TMode::Logs) {
    shownMode_ = TResultForm::TMode::Logs;
    table_->setRowCount(0);
    table_->setColumnCount(kLogColumns);
    table_->setHorizontalHeaderLabels({Utf("日付"), Utf("ﾌｧｲﾙ"), Utf("行"), Utf("内容")});
    const int widths[kLogColumns] = {80, 110, 50, 600};
    for (int c = 0; c < kLogColumns; ++c) table_->setColumnWidth(c, widths[c]);
    table_->horizontalHeader()->setSortIndicatorShown(false);
  }
  table_->setRowCount(logs.RowCount());
  for (int r = 0; r < logs.RowCount(); ++r) {
    const TLogHit& hit = logs.Row(r);
    SetCell(table_, r, 0, QString::fromStdString(LogDateText(hit.date)));
    SetCell(table_, r, 1, QtText(hit.file));
    SetCell(table_, r, 2, QString::number(hit.line));
    SetCell(table_, r, 3, QtText(hit.text));
  }
}

void ResultFormWidget::ShowMenu(QPoint at) {
  Guard([&] {
    if (form_.Mode() != TResultForm::TMode::Records || form_.Selected() < 0) return;
    QMenu menu(this);
    QMenu* groups = menu.addMenu(Utf("グループの変更"));
    for (const TResultForm::TGroupItem& item : form_.GroupMenu()) {
      const char letter = item.letter;
      groups->addAction(QtText(item.caption), this,
                        [this, letter] { Guard([&] { form_.ChangeGroup(letter); }); });
    }
    menu.addAction(Utf("データの編集...(&E)"), this,
                   [this] { Guard([&] { form_.PopupAction(9); }); });
    menu.addAction(Utf("PAGE/SENDの自動登録(&A)"), this,
                   [this] { Guard([&] { form_.PopupAction(25); }); });
    QAction* logs = menu.addAction(Utf("ﾛｸﾞの検索(&L)"), this,
                                   [this] { Guard([&] { form_.SearchLogsForSelected(); }); });
    logs->setEnabled(form_.Logs().Available());
    menu.exec(table_->viewport()->mapToGlobal(at));
  });
}

void ResultFormWidget::closeEvent(QCloseEvent* event) {
  form_.Visible = false;
  QWidget::closeEvent(event);
}

void ResultFormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (showing_ || !isVisible()) return;
  form_.Left = x();
  form_.Top = y();
}

void ResultFormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (showing_ || !isVisible()) return;
  form_.Width = width();
  form_.Height = height();
}

// ---- The host of the data windows

DataWindows::DataWindows(TPickData& ids, TUiServices& ui, TResultForm& result, TEventLoop& loop)
    : ids_(ids), ui_(ui), resultForm_(result), loop_(loop) {
  resultChanged_ = TScopedConnection(resultForm_.OnChange, [this] {
    if (resultForm_.Visible) Result();
  });
}

DataWindows::~DataWindows() {
  resultChanged_.Reset();
  result_.reset();
}

ResultFormWidget& DataWindows::Result() {
  if (!result_) result_ = std::make_unique<ResultFormWidget>(resultForm_, loop_);
  return *result_;
}

TModalResult DataWindows::Run(QDialog& dialog, const std::function<TModalResult()>& result) {
  QDialog* outer = running_;
  running_ = &dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  if (result() == TModalResult::None) dialog.exec();
  running_ = outer;
  return result();
}

TModalResult DataWindows::ShowModal(TEditForm& form) {
  EditFormDialog dialog(form, loop_, QApplication::activeWindow());
  return Run(dialog, [&form] { return form.ModalResult(); });
}

TModalResult DataWindows::ShowModal(TGroupForm& form) {
  GroupFormDialog dialog(form, loop_, QApplication::activeWindow());
  return Run(dialog, [&form] { return form.ModalResult(); });
}

void DataWindows::ShowSearch() {
  TSearchForm search(ids_, ui_, [this]() -> TResultForm& { return resultForm_; });
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("SearchForm"));
  dialog.setWindowTitle(QtText(TSearchForm::Caption()));
  auto* label = new QLabel(Utf("検索文字列を入力してください(&S)"), &dialog);
  auto* text = new QLineEdit(&dialog);
  text->setObjectName(QStringLiteral("SearchText"));
  label->setBuddy(text);
  QPushButton* go = Button(&dialog, "SearchButton", "検索");
  go->setDefault(true);
  go->setEnabled(false);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(text);
  layout->addWidget(go, 0, Qt::AlignRight);
  QObject::connect(text, &QLineEdit::textChanged, &dialog, [&](const QString& typed) {
    search.SearchText = SjisText(typed);
    go->setEnabled(search.SearchEnabled());
  });
  QObject::connect(go, &QPushButton::clicked, &dialog, [&] {
    loop_.Guard([&] { search.SearchClick(); });
    if (!search.Visible) dialog.accept();
  });
  QDialog* outer = running_;
  running_ = &dialog;
  dialog.exec();
  running_ = outer;
}

void DataWindows::ShowCount() {
  const TNumberForm count(ids_);
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("NumberForm"));
  dialog.setWindowTitle(QtText(TNumberForm::Caption()));
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("CountList"));
  QFont fixed = list->font();
  fixed.setFamily(QStringLiteral("IPAGothic"));
  list->setFont(fixed);
  for (const std::string& line : count.Lines()) list->addItem(QtText(line));
  QPushButton* ok = Button(&dialog, "OkButton", "OK");
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list, 1);
  layout->addWidget(ok, 0, Qt::AlignRight);
  dialog.resize(260, 300);
  QDialog* outer = running_;
  running_ = &dialog;
  dialog.exec();
  running_ = outer;
}

}  // namespace corvel
