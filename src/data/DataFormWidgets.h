// The data windows on screen: the edit window and the group window run modally over their
// models, the search and count windows as small modal dialogs, and the result window stays open
// beside the others, following its model. DataWindows is the modal host the main window runs
// its data windows with.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "data/EditForm.h"
#include "data/GroupForm.h"
#include "data/NumberForm.h"
#include "data/ResultForm.h"
#include "data/SearchForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace corvel {

class EditFormDialog : public QDialog {
  Q_OBJECT

 public:
  EditFormDialog(TEditForm& form, TEventLoop& loop, QWidget* parent = nullptr);

  QLineEdit* IDEdit() { return id_; }
  QLineEdit* HandleEdit() { return handle_; }
  QLineEdit* AliasEdit() { return alias_; }
  QLineEdit* MemoEdit() { return memo_; }
  QComboBox* GroupEdit() { return group_; }
  QCheckBox* AutoRegist() { return autoRegist_; }
  QPlainTextEdit* Memo2() { return memo2_; }
  QPlainTextEdit* Profile() { return profile_; }
  QPushButton* RecordButton() { return record_; }

 protected:
  void reject() override;

 private:
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void ShowModel();

  TEditForm& form_;
  TEventLoop& loop_;
  QLineEdit *id_, *handle_, *alias_, *memo_;
  QComboBox* group_;
  QCheckBox* autoRegist_;
  QLabel *registDate_, *updateDate_;
  QPlainTextEdit *memo2_, *profile_;
  QPushButton *record_, *search_;
  TScopedConnection changed_;
  bool showing_ = false;
};

class GroupFormDialog : public QDialog {
  Q_OBJECT

 public:
  GroupFormDialog(TGroupForm& form, TEventLoop& loop, QWidget* parent = nullptr);

  QListWidget* GroupList() { return list_; }
  QLineEdit* NameEdit() { return name_; }
  QCheckBox* AutoDelete() { return autoDelete_; }
  QPushButton* UpdateButton() { return update_; }
  QPushButton* DeleteButton() { return delete_; }
  QPushButton* OkButton() { return ok_; }

 protected:
  void reject() override;

 private:
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void ShowModel();

  TGroupForm& form_;
  TEventLoop& loop_;
  QListWidget* list_;
  QLineEdit* name_;
  QCheckBox* autoDelete_;
  QPushButton *update_, *delete_, *ok_;
  TScopedConnection changed_;
  bool showing_ = false;
};

class ResultFormWidget : public QWidget {
  Q_OBJECT

 public:
  ResultFormWidget(TResultForm& form, TEventLoop& loop, QWidget* parent = nullptr);

  QTableWidget* ResultList() { return table_; }
  QLabel* StatusBar() { return status_; }
  QLineEdit* LogSearchText() { return logText_; }
  QPushButton* LogSearchButton() { return logButton_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  void ShowModel();
  void ShowRecords();
  void ShowLogLines();
  void ShowMenu(QPoint at);

  TResultForm& form_;
  TEventLoop& loop_;
  QTableWidget* table_;
  QLabel* status_;
  QLineEdit* logText_;
  QPushButton* logButton_;
  TScopedConnection changed_, focusQuery_;
  TResultForm::TMode shownMode_ = TResultForm::TMode::Records;
  bool showing_ = false;
};

// Runs the data windows: the main window's modal host, and the search and count windows of the
// Data menu.
class DataWindows : public IModalForms {
 public:
  DataWindows(TPickData& ids, TUiServices& ui, TResultForm& result, TEventLoop& loop);
  ~DataWindows() override;

  TModalResult ShowModal(TEditForm& form) override;
  TModalResult ShowModal(TGroupForm& form) override;
  // "FindData": the search window; its hits go to the result window.
  void ShowSearch();
  // "DataCount".
  void ShowCount();

  // The result window, made when it first opens (or is first asked for).
  ResultFormWidget& Result();
  // The data window running now, or null.
  QDialog* Running() const { return running_; }

 private:
  TModalResult Run(QDialog& dialog, const std::function<TModalResult()>& result);

  TPickData& ids_;
  TUiServices& ui_;
  TResultForm& resultForm_;
  TEventLoop& loop_;
  std::unique_ptr<ResultFormWidget> result_;
  TScopedConnection resultChanged_;
  QDialog* running_ = nullptr;
};

}  // namespace corvel
