/*
 * Fills a panel with a captioned list read from one section of an ini file. The widgets are made
 * once and found again by object name, so a later call with another file rewrites the same list.
 */
#include "mainwindow/sidepanel/F1HelpPanel.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <string>

#include "mainwindow/form/LanguageKeys.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow {

namespace {

constexpr char kSection[] = "F1Text";
constexpr int kFirstLineKey = 2;

QListWidget* MadeList(vcl::Panel& panel)
{
    // The list stands for the whole set: once it exists, the group and the layouts do too, and the
    // panel must not get a second layout.
    if (auto* list = panel.findChild<QListWidget*>(QStringLiteral("F1Text"))) return list;
    auto* group = new QGroupBox(QStringLiteral("Function keys"), &panel);
    group->setObjectName(QStringLiteral("gbF1"));
    auto* list = new QListWidget(group);
    list->setObjectName(QStringLiteral("F1Text"));
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    (new QVBoxLayout(group))->addWidget(list);
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(group);
    return list;
}

}  // namespace

void FillF1Panel(vcl::Panel& panel, const win::IniFile* language)
{
    QListWidget* list = MadeList(panel);
    if (language == nullptr) return;
    auto* group = panel.findChild<QGroupBox*>(QStringLiteral("gbF1"));
    // The present title is the fallback, so a file without key 1 keeps the caption.
    group->setTitle(QString::fromStdString(language->ReadString(kSection, "1", group->title().toStdString())));
    // Without this a second call would append its lines below the old ones.
    list->clear();
    for (int key = kFirstLineKey; key < kFirstLineKey + kF1HelpLines; ++key)
        list->addItem(QString::fromStdString(language->ReadString(kSection, std::to_string(key), form::kTextMissingFromFile)));
    panel.resize(panel.width(), kF1PanelHeight);
}

}  // namespace korvan::mainwindow
