/*
 * Shows the trace files as rows with tick boxes, sorted by a click on the header. The model holds
 * the rows, their order and their ticks, and the tree mirrors it: top-level item n is model row n,
 * and every method here relies on that. Changes from the model reach the tree through FillRow with
 * the list's signals blocked. Ticks made on an item travel the other way, through itemChanged to
 * OnItemChanged, which updates the model and announces the new count.
 */
#include "shell/qt/LumidocView.h"

#include "shell/Settings.h"
#include "shell/qt/CatalogueText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLumidocViewFiberSurfaceSection = 2; // section (3)
constexpr int kLumidocViewPictureWidth = 120;

} // namespace

CFileList::CFileList(QWidget* parent) : QTreeWidget(parent) {}

void CFileList::keyboardSearch(const QString& search)
{
    // Qt matches in the current index's column: the name column it is.
    const QModelIndex current = currentIndex();
    // Without a current row the search starts from the first one; in an empty list that index is
    // invalid and the check below skips it.
    const QModelIndex named = current.isValid() ? current.sibling(current.row(), CFileListModel::kNameColumn)
                                                : model()->index(0, CFileListModel::kNameColumn);
    if (named.isValid() && named != current) {
        // NoUpdate moves the current cell along its row and leaves the selected rows as they are.
        selectionModel()->setCurrentIndex(named, QItemSelectionModel::NoUpdate);
    }
    QTreeWidget::keyboardSearch(search);
}

CListCheckHeader::CListCheckHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
}

// Changes the picture alone and emits nothing, so the view can set the box without ticking or
// unticking any row; checkToggled comes from the mouse press.
void CListCheckHeader::SetChecked(bool checked)
{
    checked_ = checked;
    viewport()->update();
}

// Painting and hit testing both use this rectangle, so the box reacts where it is drawn. It
// follows the list's sideways scrolling: scrolled by 30 pixels, the left edge is at -26. A box 16
// high in a header 24 high starts at 4.
QRect CListCheckHeader::CheckRect() const
{
    QStyleOptionButton option;
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int left = sectionViewportPosition(0) + 4;
    return {left, (height() - box.height()) / 2, box.width(), box.height()};
}

void CListCheckHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class may leave its own pen, brush or font in the painter; the box is drawn
    // afterwards because the section's background would cover it.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex == 0) {
        QStyleOptionButton option;
        option.rect = CheckRect();
        option.state = QStyle::State_Enabled | (checked_ ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
    }
}

void CListCheckHeader::mousePressEvent(QMouseEvent* event)
{
    if (CheckRect().contains(event->position().toPoint())) {
        SetChecked(!checked_);
        emit checkToggled(checked_);
        // The press ends here, so the header does not take it for a click on the section and no
        // sort follows.
        return;
    }
    QHeaderView::mousePressEvent(event);
}

CLumidocView::CLumidocView(QWidget* parent)
    : QWidget(parent), list_(new CFileList(this)), header_(new CListCheckHeader(list_))
{
    list_->setObjectName(QStringLiteral("list%1").arg(kListId));
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAllColumnsShowFocus(true);
    list_->setUniformRowHeights(true);
    // Must come before the column settings below, which apply to the header in place at that time.
    list_->setHeader(header_);
    header_->setSectionsClickable(true); // the tree view turned it off with its sorting
    list_->setColumnCount(CFileListModel::kColumnCount);
    for (int column = 0; column < CFileListModel::kColumnCount; ++column) {
        list_->setColumnWidth(column, CFileListModel::kColumnWidths[column]);
    }
    header_->setStretchLastSection(false);
    // The user cannot drag a section narrower than this, so the floor has to be as low as the
    // width of the hidden picture columns.
    header_->setMinimumSectionSize(CFileListModel::kHiddenPictureColumnWidth);
    header_->setSectionResizeMode(0, QHeaderView::Fixed);
    SetTexts();
    list_->headerItem()->setTextAlignment(CFileListModel::kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
    SetSortMark(model_.SortColumn(), model_.SortAscending());
    connect(header_, &QHeaderView::sectionClicked, this, &CLumidocView::OnHeaderClick);
    connect(header_, &CListCheckHeader::checkToggled, this, &CLumidocView::OnHeaderCheck);
    connect(list_, &QTreeWidget::itemChanged, this, &CLumidocView::OnItemChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int column) {
        // Quick clicks on a tick box are meant for the tick and must not ask for a report.
        if (column != CFileListModel::kCheckColumn) {
            emit reportRequested();
        }
    });
    // The filter sees the keys before the tree does, so Space can act on all chosen rows and not
    // just on the current one.
    list_->installEventFilter(this);
}

bool CLumidocView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            ToggleChosenRows();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && list_->currentItem() != nullptr) {
            emit reportRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The current row decides for all: if it is ticked, every chosen row is unticked, even where the
// rows were mixed before.
void CLumidocView::ToggleChosenRows()
{
    QTreeWidgetItem* current = list_->currentItem();
    if (current != nullptr) {
        SetChosenRowsChecked(current->checkState(CFileListModel::kCheckColumn) != Qt::Checked);
    }
}

void CLumidocView::SetChosenRowsChecked(bool checked)
{
    QList<QTreeWidgetItem*> rows = list_->selectedItems();
    // The current row can lie outside the selection, for instance after Ctrl+click has deselected
    // it; it is changed too.
    if (QTreeWidgetItem* current = list_->currentItem(); current != nullptr && !rows.contains(current)) {
        rows.append(current);
    }
    for (QTreeWidgetItem* row : rows) {
        // Signals stay on here on purpose: each row that changes passes through OnItemChanged,
        // which carries the tick to the model.
        row->setCheckState(CFileListModel::kCheckColumn, checked ? Qt::Checked : Qt::Unchecked);
    }
}

void CLumidocView::SetTexts()
{
    QStringList headers;
    for (int32_t id : kHeaderTextIds) {
        headers << (id == 0 ? QString() : CatalogueText(id));
    }
    list_->setHeaderLabels(headers);
}

void CLumidocView::FillRow(QTreeWidgetItem* item, const FileListRow& row) const
{
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(CFileListModel::kCheckColumn, row.checked ? Qt::Checked : Qt::Unchecked);
    item->setText(CFileListModel::kNameColumn, QString::fromStdString(row.name));
    item->setText(CFileListModel::kSizeColumn, QString::fromStdString(row.sizeText));
    item->setTextAlignment(CFileListModel::kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(CFileListModel::kDateColumn, QString::fromStdString(row.dateText));
    item->setText(CFileListModel::kPictureColumn, QString::fromStdString(row.picture));
    item->setText(CFileListModel::kAnalysisColumn, QString::fromStdString(row.analysis));
}

// The model picks the place and the item goes to the same one: if the model answers 1, the item
// becomes the second row. Inserting elsewhere would tie the ticks to the wrong files.
void CLumidocView::AddFile(const std::string& name, uint64_t size, std::time_t lastWrite, const std::string& picture,
                           const std::string& analysis)
{
    const size_t index = model_.AddFile(name, size, lastWrite, picture, analysis);
    const QSignalBlocker block(list_);
    auto* item = new QTreeWidgetItem();
    FillRow(item, model_.Row(index));
    list_->insertTopLevelItem(static_cast<int>(index), item);
}

void CLumidocView::DeleteAllFiles()
{
    // Read before the model is emptied, so that the count is announced only when it really drops
    // to 0.
    const bool hadChecked = model_.GetCheckedCount() != 0;
    model_.DeleteAllFiles();
    header_->SetChecked(false); // a new folder starts with nothing ticked
    const QSignalBlocker block(list_);
    list_->clear();
    if (hadChecked) {
        emit checkedCountChanged(0);
    }
}

// Reads the folder's files in again while keeping the ticks by name; a ticked file that is gone
// loses its tick. It empties the model directly, because DeleteAllFiles of this class would clear
// the header's box and announce a count of 0 in between.
void CLumidocView::RefreshFiles(const std::vector<TraceFileEntry>& files)
{
    const std::vector<std::string> checked = model_.CheckedNames();
    const int32_t before = model_.GetCheckedCount();
    const bool headerChecked = header_->IsChecked();
    model_.DeleteAllFiles();
    {
        const QSignalBlocker block(list_);
        list_->clear();
    }
    for (const TraceFileEntry& file : files) {
        AddFile(file.name, file.size, file.lastWrite, file.picture, file.analysis);
    }
    for (size_t index = 0; index < model_.RowCount(); ++index) {
        if (std::find(checked.begin(), checked.end(), model_.Row(index).name) != checked.end()) {
            model_.SetChecked(index, true);
        }
    }
    // The ticks were put back in the model alone; this copies them to the items.
    Rebuild();
    header_->SetChecked(headerChecked);
    if (model_.GetCheckedCount() != before) {
        emit checkedCountChanged(model_.GetCheckedCount());
    }
}

// Writes the model's rows into the existing items, which stay where they are, so the selection
// keeps its position and not its file after a sort. There must be an item for each model row.
void CLumidocView::Rebuild()
{
    const QSignalBlocker block(list_);
    for (size_t index = 0; index < model_.RowCount(); ++index) {
        FillRow(list_->topLevelItem(static_cast<int>(index)), model_.Row(index));
    }
}

void CLumidocView::ShowPictureColumns(const CSettings& preset)
{
    const bool shown = preset.sections[kLumidocViewFiberSurfaceSection] == 1;
    for (int column : {CFileListModel::kPictureColumn, CFileListModel::kAnalysisColumn}) {
        // Hiding means a very narrow column, and the fixed mode keeps the user from dragging it
        // open. Any section value other than 1 hides both columns.
        header_->setSectionResizeMode(column, shown ? QHeaderView::Interactive : QHeaderView::Fixed);
        list_->setColumnWidth(column, shown ? kLumidocViewPictureWidth : CFileListModel::kHiddenPictureColumnWidth);
    }
}

// Just the columns from name to date can carry the arrow; for any other column it is taken away.
void CLumidocView::SetSortMark(int column, int ascending)
{
    if (column < CFileListModel::kNameColumn || column > CFileListModel::kDateColumn) {
        header_->setSortIndicatorShown(false);
        return;
    }
    header_->setSortIndicatorShown(true);
    header_->setSortIndicator(column, ascending != 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CLumidocView::OnHeaderClick(int column)
{
    if (model_.OnHeaderClick(column)) {
        SetSortMark(model_.SortColumn(), model_.SortAscending());
        Rebuild();
    } else {
        SetSortMark(model_.SortColumn(), model_.SortAscending()); // Qt moved the arrow itself
    }
}

void CLumidocView::SetSortOrder(int32_t column, int32_t ascending)
{
    if (model_.SetSort(column, ascending)) {
        SetSortMark(model_.SortColumn(), model_.SortAscending());
        Rebuild();
    }
}

// Adds ticks and removes none; names that are not in the list are passed over. Going through the
// items lets OnItemChanged update the model.
void CLumidocView::SetNamesChecked(const std::vector<std::string>& names)
{
    for (size_t index = 0; index < model_.RowCount(); ++index) {
        if (std::find(names.begin(), names.end(), model_.Row(index).name) != names.end()) {
            SetRowChecked(static_cast<int>(index), true);
        }
    }
}

void CLumidocView::OnHeaderCheck(bool checked)
{
    model_.SetAllChecked(checked);
    // Rebuild blocks the list's signals, so ticking a hundred rows announces the count once and
    // not a hundred times.
    Rebuild();
    emit checkedCountChanged(model_.GetCheckedCount());
}

void CLumidocView::SetRowChecked(int row, bool checked)
{
    // A row outside the list gives null, and nothing happens.
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        item->setCheckState(CFileListModel::kCheckColumn, checked ? Qt::Checked : Qt::Unchecked);
    }
}

void CLumidocView::OnItemChanged(QTreeWidgetItem* item, int column)
{
    if (column != CFileListModel::kCheckColumn) {
        return;
    }
    const int row = list_->indexOfTopLevelItem(item);
    if (row < 0) {
        return;
    }
    // The model has to take the tick first, since the count announced next is read from it.
    model_.SetChecked(static_cast<size_t>(row), item->checkState(CFileListModel::kCheckColumn) == Qt::Checked);
    emit checkedCountChanged(model_.GetCheckedCount());
}
