// The chosen notice's details: its attributes in the attribute list, its text files in the
// memo, the detail tabs (attributes, each text, each picture), and its mark on the chart.

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>

#include "aio/inspector/EcsAioInspectorPanel.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "chartview/MapView.h"

namespace navtor {

using namespace sdk;

namespace {

// Turns one picked notice into what the detail side of the inspector shows. ShowFeatureDetails is
// the way in: it fills the attribute list, gathers text and picture entries from mBlobs through
// the attributes' file references, then builds the tabs. mTxtEntries and mCurrentTxt are shared
// state: the two text collectors write them and ShowCurrentText puts the chosen entry into the
// memo. The chart highlight stands apart and goes straight to the main map view, or nowhere when
// there is no view.
korvan::chartview::MapView* MainViewOf(const TNavtorAIOInspector* owner) { return owner ? owner->Window().MainView() : nullptr; }

// Bytes as 8-bit characters of the program's code page (Windows-1252 is Latin-1 here).
QString EightBit(const std::string& bytes) { return QString::fromLatin1(bytes.data(), int(bytes.size())); }

}  // namespace

// The order matters. The memo is emptied first because CollectTextEntries leaves it alone when
// there are no texts, the national texts are appended to the list that step has just restarted,
// and the tabs come last because they are made from the finished lists.
void cEcsAioInspectorPanel::ShowFeatureDetails(const aio_info::Feature& feature)
{
    if (mOwner && mTextMemo) mTextMemo->clear();
    FillAttributeList(feature.attributes);
    CollectTextEntries(feature);
    AppendNationalTextEntries(feature);
    CollectPictureEntries(feature);
    if (mOwner) BuildDetailTabs();
}

void cEcsAioInspectorPanel::FillAttributeList(const std::vector<aio_info::Attribute>& attributes)
{
    if (attributes.empty() || !mAttributeListView) return;
    mAttributeListView->clearContents();
    mAttributeListView->setRowCount(int(attributes.size()));
    for (size_t i = 0; i < attributes.size(); ++i) {
        const aio_info::Attribute& a = attributes[i];
        std::string value = SDKStringToNarrow(a.text);
        // A value without a single space gets one after each comma, which gives the cell places to
        // wrap: "A,B,C" becomes "A, B, C". A value that already holds a space stays as it is.
        if (value.find(' ') == std::string::npos) {
            std::string spaced;
            for (const char c : value) spaced += c == ',' ? std::string(", ") : std::string(1, c);
            value = spaced;
        }
        mAttributeListView->setItem(int(i), 0, new QTableWidgetItem(QString::fromStdU16String(a.name)));
        mAttributeListView->setItem(int(i), 1, new QTableWidgetItem(EightBit(value)));
    }
    mAttributeListView->resizeRowsToContents();
}

void cEcsAioInspectorPanel::CollectTextEntries(const aio_info::Feature& feature)
{
    const std::vector<uint32_t> refs = feature.attributes.empty() ? std::vector<uint32_t>{} : GetAttachmentRefs(feature, aio_info::kTextFiles);
    // Cleared before the check for no references, so a notice without texts does not keep the
    // entries of the one before.
    mTxtEntries.clear();
    mCurrentTxt = 0;
    if (refs.empty()) return;
    for (const uint32_t r : refs)
        if (r < mBlobs.size()) mTxtEntries.push_back({mBlobs[r].content, mBlobs[r].fileName, mBlobs[r].note});
    mCurrentTxt = 0;
    ShowCurrentText();
}

void cEcsAioInspectorPanel::AppendNationalTextEntries(const aio_info::Feature& feature)
{
    const std::vector<uint32_t> refs =
        feature.attributes.empty() ? std::vector<uint32_t>{} : GetAttachmentRefs(feature, aio_info::kNationalTextFiles);
    if (refs.empty()) return;
    for (const uint32_t r : refs)
        if (r < mBlobs.size()) mTxtEntries.push_back({mBlobs[r].content, mBlobs[r].fileName, mBlobs[r].note});
    mCurrentTxt = 0;
    ShowCurrentText();
}

void cEcsAioInspectorPanel::ShowCurrentText()
{
    if (!mTextMemo) return;
    mTextMemo->clear();
    if (mCurrentTxt >= mTxtEntries.size()) return;
    const TXTEntry& entry = mTxtEntries[mCurrentTxt];
    if (entry.content.empty()) {
        if (!entry.note.empty()) mTextMemo->setPlainText(QString::fromStdString(entry.note));
        return;
    }
    // The text ends at the first zero byte, if there is one; what follows it is not shown.
    const auto end = std::find(entry.content.begin(), entry.content.end(), uint8_t(0));
    const std::string text(entry.content.begin(), end);
    QStringList lines;
    size_t from = 0;
    // Splits at line feeds: "AB\r\nCD\n" gives "AB" and "CD". The last feed adds no empty line,
    // while empty lines in between are kept.
    while (from < text.size()) {
        const size_t feed = text.find('\n', from);
        const std::string line = text.substr(from, feed == std::string::npos ? std::string::npos : feed - from);
        // A carriage return before the line feed is not shown.
        lines << EightBit(!line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
        if (feed == std::string::npos) break;
        from = feed + 1;
    }
    mTextMemo->setPlainText(lines.join('\n'));
    QTextCursor start = mTextMemo->textCursor();
    start.setPosition(0);
    mTextMemo->setTextCursor(start);
    mTextMemo->ensureCursorVisible();
}

void cEcsAioInspectorPanel::BuildDetailTabs()
{
    if (!mOwner || !mOwner->TabControl) return;
    QTabBar* tabs = mOwner->TabControl;
    // Without the block, adding the first tab would make it current and run TabControlChange
    // before its data is set.
    const QSignalBlocker quiet(tabs);
    while (tabs->count() > 0) tabs->removeTab(tabs->count() - 1);
    // The data says what a tab shows: -1 the attributes, i the text i, 1000 + i the picture i, so
    // 1002 is mTifEntries[2]. TabControlChange and FeatureGridClick read the same numbers.
    tabs->setTabData(tabs->addTab("Attributes"), -1);
    for (size_t i = 0; i < mTxtEntries.size(); ++i)
        tabs->setTabData(tabs->addTab(mTxtEntries.size() == 1 ? QString("Text") : QString("Text %1").arg(i)), int(i));
    for (size_t i = 0; i < mTifEntries.size(); ++i)
        tabs->setTabData(tabs->addTab(mTifEntries.size() == 1 ? QString("Image") : QString("Image %1").arg(i + 1)), int(1000 + i));
}

void cEcsAioInspectorPanel::HighlightOnChart(const gdb::ObjectID& id)
{
    if (korvan::chartview::MapView* view = MainViewOf(mOwner)) view->HighlightAioFeature(id);
}

void cEcsAioInspectorPanel::ClearChartHighlight()
{
    if (korvan::chartview::MapView* view = MainViewOf(mOwner)) view->ClearAioHighlight();
}

}  // namespace navtor
