// A settings window on the screen: a tab per page of its model, a control per value (check box,
// number, choice, text, folder or file with "参照...", colour and font buttons that show what they
// hold, tables with their rows), OK, "キャンセル" and "初期値に戻す" for the page shown. The window
// is shown while its model is open; every edit goes to the model's copy.
#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigDialogs.h"
#include "app/ConfigForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QComboBox;
class QTabWidget;
class QTableWidget;

namespace corvel {

class ConfigFormWidget : public QDialog {
  Q_OBJECT

 public:
  ConfigFormWidget(TConfigForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~ConfigFormWidget() override;

  // The control of a value (for tests): named "section\name" (a font: its section).
  QWidget* Control(int page, int field) const { return controls_.at(page).at(field); }
  QTabWidget* Tabs() const { return tabs_; }
  TConfigForm& Form() const { return form_; }
  // A part of the window below the pages (a sample of what is edited).
  void AddBelowPages(QWidget* part);

 public slots:
  void accept() override;
  void reject() override;

 private:
  QWidget* Build(int page, int field);
  QWidget* BuildTable(int page, int field);
  // A table of records: a chooser of the record, its cells laid out in lines.
  QWidget* BuildRecords(int page, int field);
  void Sync();
  void SyncTable(QTableWidget& table, int page, int field);
  void SyncRecords(QTableWidget& table, int page, int field);
  void Forward(const std::function<void()>& work);
  QComboBox* ChoiceCell(QTableWidget& table, int r, int c, const TConfigColumn& column,
                        const std::function<void()>& commit);
  void ShowCell(QTableWidget& table, int r, int c, const TConfigColumn& column,
                const std::string& cell, const std::function<void()>& commit);
  std::string CellOf(const QTableWidget& table, int r, int c, const TConfigColumn& column) const;
  TConfigRows RowsOf(const QTableWidget& table, const TConfigField& f) const;
  TConfigRows RecordsOf(const QTableWidget& table, int page, int field) const;

  TConfigForm& form_;
  TEventLoop& loop_;
  TScopedConnection changed_, visible_;
  bool syncing_ = false;
  QTabWidget* tabs_ = nullptr;
  std::vector<std::vector<QWidget*>> controls_;
  std::map<const QTableWidget*, int> records_;  // the record a table of records shows
};

// The application's settings windows on the screen: each window's widget is made with its model,
// the first time its menu item is chosen.
class ConfigWindows {
 public:
  ConfigWindows(TCorvelApp& app, TEventLoop& loop, QWidget* parent);
  ~ConfigWindows();
  ConfigWindows(const ConfigWindows&) = delete;
  ConfigWindows& operator=(const ConfigWindows&) = delete;

  TConfigDialogs& Dialogs() { return dialogs_; }
  // The widget of a window built so far; null before its first opening.
  ConfigFormWidget* Widget(const std::string& menuItem);

 private:
  TCorvelApp& app_;
  TConfigDialogs dialogs_;
  TEventLoop& loop_;
  QWidget* parent_;
  std::vector<std::unique_ptr<ConfigFormWidget>> widgets_;
  TScopedConnection created_;
};

}  // namespace corvel
