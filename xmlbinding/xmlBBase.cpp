/*
 * Maintains the links of the element tree: a parent pointer and a singly linked list of children,
 * with a separate chain that printing follows. The links do not own anything, so destroying an
 * element detaches its children instead of deleting them.
 */
#include "xmlbinding/xmlBBase.h"

#include <cstdio>

#include "xmlbinding/xmlBBuffer.h"

namespace korvan::xmlb {

xmlBBase::~xmlBBase()
{
    Unlink();
    for (xmlBBase* child = firstChild_; child;) {
        // The successor is saved first because the child's own link is cleared.
        xmlBBase* next = child->nextSibling_;
        child->parent_ = nullptr;
        child->nextSibling_ = nullptr;
        child = next;
    }
}

void xmlBBase::Unlink()
{
    if (!parent_) return;
    if (parent_->firstChild_ == this) {
        parent_->firstChild_ = nextSibling_;
    } else {
        // Siblings have no back link, so the predecessor is searched from the first child.
        for (xmlBBase* c = parent_->firstChild_; c; c = c->nextSibling_) {
            if (c->nextSibling_ == this) {
                c->nextSibling_ = nextSibling_;
                break;
            }
        }
    }
    parent_ = nullptr;
    nextSibling_ = nullptr;
}

void xmlBBase::AdoptChild(xmlBBase* child)
{
    if (!child || child->nextInChain_ || child == this) return;
    child->Unlink();
    child->parent_ = this;
    // New children go to the front, so the list runs in reverse order of adoption.
    child->nextSibling_ = firstChild_;
    firstChild_ = child;
}

void xmlBBase::ClearLinks(xmlBBase& target)
{
    target.Unlink();
    target.nextInChain_ = nullptr;
    target.firstChild_ = nullptr;
}

void xmlBBase::WarnCannotAllocate(std::string_view className)
{
    std::printf("Warning!!! Cannot allocate an instance of %.*s\n", static_cast<int>(className.size()), className.data());
}

void xmlBPrintChain(const xmlBBase* element, xmlBBuffer& buffer, std::string_view tag,
                    std::string_view endTag, int withType)
{
    for (; element; element = element->NextInChain()) element->Print(buffer, tag, endTag, withType);
}

}  // namespace korvan::xmlb
