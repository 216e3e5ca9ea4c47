#pragma once
// A page control that fills its form (the forms' PageControlMain), and a page of it with the
// form's name and caption.

#include <QTabWidget>
#include <QVBoxLayout>

namespace korvan::vcl {

inline QTabWidget* FillingPageControl(QWidget* form, const char* name = "PageControlMain") {
    auto* pages = new QTabWidget(form);
    pages->setObjectName(name);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    return pages;
}

inline QWidget* AddPage(QTabWidget* pages, const char* name, const char* caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

}  // namespace korvan::vcl
