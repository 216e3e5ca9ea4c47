#pragma once
// Base of every element class of the generated bindings. The four links are navigation only:
// an element owns its texts and children through its own members, never through the links.
// A child list runs from the most recently adopted child to the first one.

#include <cstdint>
#include <string_view>

namespace korvan::xmlb {

class xmlBBuffer;

class xmlBBase {
public:
    xmlBBase() = default;
    // Unlinks the element from its parent's child list and detaches its children, so that no
    // link is left pointing at a destroyed element.
    virtual ~xmlBBase();
    xmlBBase(const xmlBBase&) = delete;
    xmlBBase& operator=(const xmlBBase&) = delete;

    // Writes the element. `tag`/`endTag` let a binding write a root under another name;
    // `withType` adds an xsi:type attribute. Child elements are written with neither.
    virtual void Print(xmlBBuffer& buffer, std::string_view tag = {}, std::string_view endTag = {},
                       int withType = 0) const = 0;
    // A deep copy into `target` (a new element of the same class when none); nullptr when
    // no element can be made.
    virtual xmlBBase* DeepClone(xmlBBase* target = nullptr) const = 0;
    virtual void Hook() {}

    // Moves `child` into this element's child list (out of its old parent's). Nothing for
    // nullptr or a child that belongs to a print chain.
    void AdoptChild(xmlBBase* child);

    xmlBBase* NextInChain() const { return nextInChain_; }
    void SetNextInChain(xmlBBase* next) { nextInChain_ = next; }
    xmlBBase* Parent() const { return parent_; }
    xmlBBase* NextSibling() const { return nextSibling_; }
    xmlBBase* FirstChild() const { return firstChild_; }
    int32_t TypeCode() const { return typeCode_; }

protected:
    explicit xmlBBase(int32_t typeCode) : typeCode_(typeCode) {}
    // The base step of every DeepClone: clears the target's four links.
    static void ClearLinks(xmlBBase& target);
    // What a DeepClone that could get no element writes to the standard output:
    // "Warning!!! Cannot allocate an instance of <className>" and a line feed.
    static void WarnCannotAllocate(std::string_view className);

private:
    void Unlink();

    xmlBBase* nextInChain_ = nullptr;
    xmlBBase* parent_ = nullptr;
    xmlBBase* nextSibling_ = nullptr;
    xmlBBase* firstChild_ = nullptr;
    int32_t typeCode_ = 0;
};

// Prints `element` and every element reached over the next-in-chain links; nothing for nullptr.
void xmlBPrintChain(const xmlBBase* element, xmlBBuffer& buffer, std::string_view tag = {},
                    std::string_view endTag = {}, int withType = 0);

}  // namespace korvan::xmlb
