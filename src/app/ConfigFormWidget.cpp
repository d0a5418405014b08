#include "app/ConfigFormWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ConfigFontPreviewWidget.h"
#include "app/CorvelApp.h"
#include "platform/QtShown.h"
#include "platform/QtText.h"
#include "views/CorvelViewWidget.h"

namespace corvel {

namespace {

// "参照...", "行の追加", "行の削除", "キャンセル", "初期値に戻す"
const char* const kBrowse = "\x8e\x51\x8f\xc6...";
const char* const kAddRow = "\x8d\x73\x82\xcc\x92\xc7\x89\xc1";
const char* const kDeleteRow = "\x8d\x73\x82\xcc\x8d\xed\x8f\x9c";
const char* const kCancel = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";
const char* const kDefaults = "\x8f\x89\x8a\xfa\x92\x6c\x82\xc9\x96\xdf\x82\xb7";
const char* const kAdd = "\x92\xc7\x89\xc1";                             // 追加
const char* const kDelete = "\x8d\xed\x8f\x9c";                          // 削除
const char* const kRename = "\x96\xbc\x91\x4f\x82\xcc\x95\xcf\x8d\x58";  // 名前の変更
// What a font button shows in its font: "あアAa亜 " and the face and size.
const char* const kSample = "\x82\xa0\x83\x41\x41\x61\x88\x9f ";

QString ControlName(const TConfigField& f) {
  return QtText(f.name.empty() ? f.section : f.section + "\\" + f.name);
}

QIcon Swatch(int color, const QPalette& palette) {
  QPixmap pixmap(32, 14);
  pixmap.fill(QtColorOf(color, palette));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

// As colours are usually written, red first ("#ff0000"); the store keeps blue first.
QString HexColor(int color, const QPalette& palette) {
  return QtColorOf(color, palette).name();
}

}  // namespace

ConfigFormWidget::ConfigFormWidget(TConfigForm& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("ConfigForm"));
  setWindowTitle(QtText(form.Caption()));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("Pages"));
  layout->addWidget(tabs_);
  for (int p = 0; p < static_cast<int>(form.Pages().size()); ++p) {
    auto* page = new QWidget;
    auto* fields = new QFormLayout(page);
    controls_.emplace_back();
    for (int f = 0; f < static_cast<int>(form.Pages()[p].fields.size()); ++f) {
      const TConfigField& field = form.Field(p, f);
      QWidget* control = Build(p, f);
      control->setObjectName(ControlName(field));
      controls_.back().push_back(control);
      if (field.kind == TConfigKind::Bool)
        fields->addRow(control);
      else if (field.kind == TConfigKind::Table) {
        // A table of records is captioned by its chooser.
        if (field.cellsPerLine == 0) fields->addRow(new QLabel(QtText(field.caption)));
        fields->addRow(control);
      } else
        fields->addRow(QtText(field.caption), control);
    }
    tabs_->addTab(page, QtText(form.Pages()[p].caption));
  }
  tabs_->tabBar()->setVisible(form.Pages().size() > 1);
  // Every page's tab in sight, without scroll arrows: the window is as wide as its tabs.
  tabs_->setUsesScrollButtons(false);
  if (form.Pages().size() > 1) tabs_->setMinimumWidth(tabs_->tabBar()->sizeHint().width() + 16);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  buttons->addButton(QtText(kCancel), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("Cancel"));
  QPushButton* defaults = buttons->addButton(QtText(kDefaults), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("Defaults"));
  connect(buttons, &QDialogButtonBox::accepted, this, &ConfigFormWidget::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ConfigFormWidget::reject);
  connect(defaults, &QPushButton::clicked, this,
          [this] { Forward([&] { form_.RestoreDefaults(tabs_->currentIndex()); }); });
  layout->addWidget(buttons);

  changed_ = TScopedConnection(form.OnChanged, [this] { Sync(); });
  visible_ =
      TScopedConnection(form.OnVisibleChanged, [this] { FollowShown(*this, form_.Visible()); });
  Sync();
  FollowShown(*this, form_.Visible());
}

ConfigFormWidget::~ConfigFormWidget() = default;

void ConfigFormWidget::AddBelowPages(QWidget* part) {
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->insertWidget(column->indexOf(tabs_) + 1, part);
}

void ConfigFormWidget::Forward(const std::function<void()>& work) {
  if (!syncing_) loop_.Guard(work);
}

void ConfigFormWidget::accept() {
  Forward([&] { form_.Ok(); });
}

void ConfigFormWidget::reject() {
  Forward([&] { form_.Cancel(); });
}

QWidget* ConfigFormWidget::Build(int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  auto set = [this, page, field](TConfigValue v) {
    Forward([&] {
      if (!form_.SetValue(page, field, std::move(v))) Sync();  // refused: show the value kept
    });
  };
  switch (f.kind) {
    case TConfigKind::Bool: {
      auto* box = new QCheckBox(QtText(f.caption));
      connect(box, &QCheckBox::toggled, this, [set](bool on) { set(on); });
      return box;
    }
    case TConfigKind::Integer: {
      auto* spin = new QSpinBox;
      spin->setRange(f.min, f.max);
      connect(spin, &QSpinBox::valueChanged, this, [set](int n) { set(n); });
      return spin;
    }
    case TConfigKind::Choice: {
      auto* combo = new QComboBox;
      for (const std::string& c : f.choices) combo->addItem(QtText(c));
      connect(combo, &QComboBox::currentIndexChanged, this, [set](int n) {
        if (n >= 0) set(n);
      });
      return combo;
    }
    case TConfigKind::Text: {
      auto* edit = new QLineEdit;
      edit->setMinimumWidth(240);
      connect(edit, &QLineEdit::textEdited, this,
              [set](const QString& text) { set(SjisText(text)); });
      return edit;
    }
    case TConfigKind::Folder:
    case TConfigKind::File: {
      auto* box = new QWidget;
      auto* row = new QHBoxLayout(box);
      row->setContentsMargins(0, 0, 0, 0);
      auto* edit = new QLineEdit;
      edit->setMinimumWidth(240);
      auto* browse = new QPushButton(QtText(kBrowse));
      browse->setObjectName(QStringLiteral("Browse"));
      row->addWidget(edit, 1);
      row->addWidget(browse);
      connect(edit, &QLineEdit::textEdited, this,
              [set](const QString& text) { set(SjisText(text)); });
      connect(browse, &QPushButton::clicked, this,
              [this, page, field] { Forward([&] { form_.Browse(page, field); }); });
      return box;
    }
    case TConfigKind::Color:
    case TConfigKind::Font: {
      auto* button = new QPushButton;
      connect(button, &QPushButton::clicked, this,
              [this, page, field] { Forward([&] { form_.Browse(page, field); }); });
      return button;
    }
    case TConfigKind::Table:
      return BuildTable(page, field);
  }
  return new QWidget;
}

QWidget* ConfigFormWidget::BuildTable(int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  if (f.cellsPerLine > 0) return BuildRecords(page, field);
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* table = new QTableWidget(0, static_cast<int>(f.columns.size()));
  table->setObjectName(QStringLiteral("Rows"));
  QStringList titles;
  for (const TConfigColumn& c : f.columns) titles << QtText(c.caption);
  table->setHorizontalHeaderLabels(titles);
  // Texts share the room left by the other columns, which take what they show.
  bool anyText = false;
  for (int c = 0; c < table->columnCount(); ++c) {
    const bool text =
        f.columns[c].kind == TConfigKind::Text || f.columns[c].kind == TConfigKind::File;
    anyText = anyText || text;
    table->horizontalHeader()->setSectionResizeMode(
        c, text ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }
  table->horizontalHeader()->setStretchLastSection(!anyText);
  // Room for every column, and for every row of a short fixed table.
  int height = 160;
  if (f.fixedRows > 0 && f.fixedRows <= 12)
    height = table->horizontalHeader()->sizeHint().height() +
             f.fixedRows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth();
  table->setMinimumSize(std::max(360, 84 * table->columnCount() + 48), height);
  layout->addWidget(table);
  auto commit = [this, table, page, field] {
    Forward([&] {
      if (!form_.SetValue(page, field, RowsOf(*table, form_.Field(page, field)))) Sync();
    });
  };
  connect(table, &QTableWidget::itemChanged, this, [commit] { commit(); });
  auto* buttons = new QHBoxLayout;
  if (f.fixedRows == 0) {
    auto* add = new QPushButton(QtText(kAddRow));
    add->setObjectName(QStringLiteral("AddRow"));
    auto* remove = new QPushButton(QtText(kDeleteRow));
    remove->setObjectName(QStringLiteral("DeleteRow"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    connect(add, &QPushButton::clicked, this,
            [this, page, field] { Forward([&] { form_.AddRow(page, field); }); });
    connect(remove, &QPushButton::clicked, this, [this, table, page, field] {
      Forward([&] {
        if (!form_.DeleteRow(page, field, table->currentRow())) Sync();
      });
    });
  }
  // A file column: "参照..." picks the file of the selected row.
  for (int c = 0; c < static_cast<int>(f.columns.size()); ++c) {
    if (f.columns[c].kind != TConfigKind::File) continue;
    auto* browse = new QPushButton(QtText(kBrowse));
    browse->setObjectName(QStringLiteral("Browse"));
    buttons->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this, table, page, field, c] {
      Forward([&] { form_.BrowseCell(page, field, table->currentRow(), c); });
    });
    break;
  }
  buttons->addStretch();
  if (buttons->count() > 1)
    layout->addLayout(buttons);
  else
    delete buttons;
  return box;
}

QWidget* ConfigFormWidget::BuildRecords(int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  auto* chooser = new QComboBox;
  chooser->setObjectName(QStringLiteral("Record"));
  chooser->setMinimumWidth(160);
  top->addWidget(new QLabel(QtText(f.columns.front().caption)));
  top->addWidget(chooser, 1);
  auto* add = new QPushButton(QtText(kAdd));
  add->setObjectName(QStringLiteral("AddRow"));
  auto* remove = new QPushButton(QtText(kDelete));
  remove->setObjectName(QStringLiteral("DeleteRow"));
  auto* rename = new QPushButton(QtText(kRename));
  rename->setObjectName(QStringLiteral("RenameRow"));
  top->addWidget(add);
  top->addWidget(remove);
  top->addWidget(rename);
  layout->addLayout(top);
  auto* table = new QTableWidget(static_cast<int>(f.lineCaptions.size()), f.cellsPerLine);
  table->setObjectName(QStringLiteral("Rows"));
  QStringList titles, lines;
  for (int k = 0; k < f.cellsPerLine; ++k) titles << QtText(f.columns.at(1 + k).caption);
  for (const std::string& line : f.lineCaptions) lines << QtText(line);
  table->setHorizontalHeaderLabels(titles);
  table->setVerticalHeaderLabels(lines);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setMinimumSize(420, 300);
  layout->addWidget(table);
  connect(chooser, &QComboBox::currentIndexChanged, this, [this, table, page, field](int n) {
    if (syncing_ || n < 0) return;
    records_[table] = n;
    Sync();
  });
  connect(table, &QTableWidget::itemChanged, this, [this, table, page, field] {
    Forward([&] {
      if (!form_.SetValue(page, field, RecordsOf(*table, page, field))) Sync();
    });
  });
  connect(add, &QPushButton::clicked, this, [this, table, page, field] {
    Forward([&] {
      if (form_.AddRow(page, field))
        records_[table] =
            static_cast<int>(std::get<TConfigRows>(form_.Value(page, field)).size()) - 1;
      Sync();
    });
  });
  connect(remove, &QPushButton::clicked, this, [this, table, page, field] {
    Forward([&] {
      if (form_.DeleteRow(page, field, records_[table])) records_[table] = 0;
      Sync();
    });
  });
  connect(rename, &QPushButton::clicked, this, [this, table, page, field] {
    Forward([&] {
      form_.RenameRow(page, field, records_[table]);
      Sync();
    });
  });
  return box;
}

QComboBox* ConfigFormWidget::ChoiceCell(QTableWidget& table, int r, int c,
                                        const TConfigColumn& column,
                                        const std::function<void()>& commit) {
  auto* combo = qobject_cast<QComboBox*>(table.cellWidget(r, c));
  if (!combo) {
    combo = new QComboBox;
    table.setCellWidget(r, c, combo);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, commit] {
      if (!syncing_) commit();
    });
  }
  QStringList items;
  for (const std::string& choice : column.choices) items << QtText(choice);
  QStringList now;
  for (int i = 0; i < combo->count(); ++i) now << combo->itemText(i);
  if (now != items) {
    combo->clear();
    combo->addItems(items);
  }
  return combo;
}

std::string ConfigFormWidget::CellOf(const QTableWidget& table, int r, int c,
                                     const TConfigColumn& column) const {
  const QTableWidgetItem* item = table.item(r, c);
  switch (column.kind) {
    case TConfigKind::Bool:
      return item && item->checkState() == Qt::Checked ? "1" : "0";
    case TConfigKind::Choice: {
      const auto* combo = qobject_cast<const QComboBox*>(table.cellWidget(r, c));
      if (column.byName) return combo ? SjisText(combo->currentText()) : std::string();
      return std::to_string((combo ? std::max(0, combo->currentIndex()) : 0) + column.firstChoice);
    }
    default:
      return item ? SjisText(item->text()) : std::string();
  }
}

void ConfigFormWidget::ShowCell(QTableWidget& table, int r, int c, const TConfigColumn& column,
                                const std::string& cell, const std::function<void()>& commit) {
  if (column.kind == TConfigKind::Choice) {
    QComboBox* combo = ChoiceCell(table, r, c, column, commit);
    combo->setCurrentIndex(column.byName ? combo->findText(QtText(cell))
                                         : std::atoi(cell.c_str()) - column.firstChoice);
    return;
  }
  auto* item = new QTableWidgetItem;
  if (column.kind == TConfigKind::Bool) {
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(cell == "1" ? Qt::Checked : Qt::Unchecked);
  } else {
    item->setText(QtText(cell));
  }
  table.setItem(r, c, item);
}

TConfigRows ConfigFormWidget::RowsOf(const QTableWidget& table, const TConfigField& f) const {
  TConfigRows rows;
  for (int r = 0; r < table.rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < static_cast<int>(f.columns.size()); ++c)
      row.push_back(CellOf(table, r, c, f.columns[c]));
    rows.push_back(std::move(row));
  }
  return rows;
}

TConfigRows ConfigFormWidget::RecordsOf(const QTableWidget& table, int page, int field) const {
  const TConfigField& f = form_.Field(page, field);
  TConfigRows rows = std::get<TConfigRows>(form_.Value(page, field));
  const auto it = records_.find(&table);
  const int record = it == records_.end() ? 0 : it->second;
  if (record < 0 || record >= static_cast<int>(rows.size())) return rows;
  for (int l = 0; l < table.rowCount(); ++l)
    for (int k = 0; k < f.cellsPerLine; ++k) {
      const std::size_t c = 1 + l * f.cellsPerLine + k;
      if (c < f.columns.size()) rows[record][c] = CellOf(table, l, k, f.columns[c]);
    }
  return rows;
}

void ConfigFormWidget::SyncTable(QTableWidget& table, int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  const TConfigRows& rows = std::get<TConfigRows>(form_.Value(page, field));
  if (f.cellsPerLine > 0) {
    SyncRecords(table, page, field);
    return;
  }
  auto commit = [this, &table, page, field] {
    Forward([&] {
      if (!form_.SetValue(page, field, RowsOf(table, form_.Field(page, field)))) Sync();
    });
  };
  table.setRowCount(static_cast<int>(rows.size()));
  if (!f.rowCaptions.empty()) {
    QStringList lines;
    for (const std::string& line : f.rowCaptions) lines << QtText(line);
    table.setVerticalHeaderLabels(lines);
  }
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(f.columns.size()); ++c)
      ShowCell(table, r, c, f.columns[c], rows[r][c], commit);
}

void ConfigFormWidget::SyncRecords(QTableWidget& table, int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  const TConfigRows& rows = std::get<TConfigRows>(form_.Value(page, field));
  int& record = records_[&table];
  if (record < 0 || record >= static_cast<int>(rows.size())) record = 0;
  auto* chooser = table.parentWidget()->findChild<QComboBox*>(QStringLiteral("Record"));
  chooser->clear();
  for (const auto& row : rows) chooser->addItem(QtText(row.front()));
  chooser->setCurrentIndex(rows.empty() ? -1 : record);
  table.setEnabled(!rows.empty());
  auto commit = [this, &table, page, field] {
    Forward([&] {
      if (!form_.SetValue(page, field, RecordsOf(table, page, field))) Sync();
    });
  };
  for (int l = 0; l < table.rowCount(); ++l)
    for (int k = 0; k < f.cellsPerLine; ++k) {
      const std::size_t c = 1 + l * f.cellsPerLine + k;
      if (c >= f.columns.size()) continue;
      ShowCell(table, l, k, f.columns[c], rows.empty() ? std::string() : rows[record][c], commit);
    }
}

void ConfigFormWidget::Sync() {
  syncing_ = true;
  for (int p = 0; p < static_cast<int>(controls_.size()); ++p)
    for (int f = 0; f < static_cast<int>(controls_[p].size()); ++f) {
      const TConfigField& field = form_.Field(p, f);
      const TConfigValue& value = form_.Value(p, f);
      QWidget* control = controls_[p][f];
      switch (field.kind) {
        case TConfigKind::Bool:
          static_cast<QCheckBox*>(control)->setChecked(std::get<bool>(value));
          break;
        case TConfigKind::Integer:
          static_cast<QSpinBox*>(control)->setValue(std::get<int>(value));
          break;
        case TConfigKind::Choice:
          static_cast<QComboBox*>(control)->setCurrentIndex(std::get<int>(value));
          break;
        case TConfigKind::Text:
          ShowText(static_cast<QLineEdit*>(control), std::get<std::string>(value));
          break;
        case TConfigKind::Folder:
        case TConfigKind::File:
          ShowText(control->findChild<QLineEdit*>(), std::get<std::string>(value));
          break;
        case TConfigKind::Color: {
          auto* button = static_cast<QPushButton*>(control);
          const int color = std::get<int>(value);
          button->setIcon(Swatch(color, palette()));
          button->setText(HexColor(color, palette()));
          break;
        }
        case TConfigKind::Font: {
          auto* button = static_cast<QPushButton*>(control);
          const TFontSpec& font = std::get<TFontSpec>(value);
          button->setFont(QtFontOf(font));
          QPalette colours = button->palette();
          colours.setColor(QPalette::ButtonText, QtColorOf(font.color, palette()));
          button->setPalette(colours);
          button->setText(QtText(kSample + font.name + " " + std::to_string(font.size)));
          break;
        }
        case TConfigKind::Table:
          SyncTable(*control->findChild<QTableWidget*>(), p, f);
          break;
      }
    }
  syncing_ = false;
}

ConfigWindows::ConfigWindows(TCorvelApp& app, TEventLoop& loop, QWidget* parent)
    : app_(app), dialogs_(app), loop_(loop), parent_(parent) {
  created_ = TScopedConnection(dialogs_.OnCreated, [this](TConfigForm& form) {
    auto widget = std::make_unique<ConfigFormWidget>(form, loop_, parent_);
    if (&form == dialogs_.Built("ConfigFont"))
      widget->AddBelowPages(new ConfigFontPreviewWidget(form, *widget->Tabs(), loop_, app_.Ui(),
                                                        app_.Terminal().PaintGuard()));
    widgets_.push_back(std::move(widget));
  });
}

ConfigWindows::~ConfigWindows() {
  widgets_.clear();
}

ConfigFormWidget* ConfigWindows::Widget(const std::string& menuItem) {
  TConfigForm* form = dialogs_.Built(menuItem);
  if (!form) return nullptr;
  for (const auto& w : widgets_)
    if (&w->Form() == form) return w.get();
  return nullptr;
}

}  // namespace corvel
