#include "xmlbinding/xmlBBuffer.h"

#include <gtest/gtest.h>

#include <clocale>

#include "xmlbinding/xmlBBase.h"

namespace korvan::xmlb {
namespace {

TEST(xmlBStringBuffer, GrowsBy2048ThenDoubles)
{
    xmlBStringBuffer buffer;
    EXPECT_FALSE(buffer.HasData());
    std::vector<int32_t> capacities;
    for (int i = 0; i < 4097; ++i) {
        buffer.PutChar('x');
        if (i == 0 || i == 2048 || i == 4096) capacities.push_back(buffer.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{2048, 4096, 8192}));
    EXPECT_EQ(buffer.Length(), 4097);
    buffer.PutString("<a/>");
    buffer.NewLine();
    EXPECT_EQ(buffer.Text().substr(4097), "<a/>\n");
}

TEST(xmlBPrintDouble, ShortestFixedFormWithOneDecimalAtLeast)
{
    // A locale with a decimal comma must not change the written text.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0.0"}, Case{1.75, "1.75"}, Case{2.5, "2.5"}, Case{3, "3.0"},
                          Case{-0.25, "-0.25"}}) {
        xmlBStringBuffer buffer;
        xmlBPrintDouble(buffer, c.value);
        EXPECT_EQ(buffer.Text(), c.text) << c.value;
    }
    std::setlocale(LC_NUMERIC, "C");
}

// A minimal element for the link tests.
struct Node : xmlBBase {
    Node() : xmlBBase(1) {}
    void Print(xmlBBuffer& buffer, std::string_view, std::string_view, int) const override
    {
        buffer.PutChar('n');
    }
    xmlBBase* DeepClone(xmlBBase* target) const override { return target; }
};

std::vector<const xmlBBase*> Children(const xmlBBase& parent)
{
    std::vector<const xmlBBase*> out;
    for (const xmlBBase* c = parent.FirstChild(); c; c = c->NextSibling()) out.push_back(c);
    return out;
}

TEST(xmlBBase, AdoptChildMovesTheChildBetweenParents)
{
    Node a, b, c1, c2;
    a.AdoptChild(&c1);
    a.AdoptChild(&c2);
    EXPECT_EQ(Children(a), (std::vector<const xmlBBase*>{&c2, &c1}));  // newest first
    b.AdoptChild(&c1);
    EXPECT_EQ(Children(a), (std::vector<const xmlBBase*>{&c2}));
    EXPECT_EQ(Children(b), (std::vector<const xmlBBase*>{&c1}));
    EXPECT_EQ(c1.Parent(), &b);

    Node chained, next;
    chained.SetNextInChain(&next);
    a.AdoptChild(&chained);
    EXPECT_EQ(chained.Parent(), nullptr);
    a.AdoptChild(nullptr);
}

TEST(xmlBBase, DestroyedChildLeavesNoDanglingLink)
{
    Node parent;
    auto child = std::make_unique<Node>();
    Node other;
    parent.AdoptChild(&other);
    parent.AdoptChild(child.get());
    child.reset();
    EXPECT_EQ(Children(parent), (std::vector<const xmlBBase*>{&other}));

    auto dying = std::make_unique<Node>();
    Node orphan;
    dying->AdoptChild(&orphan);
    dying.reset();
    EXPECT_EQ(orphan.Parent(), nullptr);
}

TEST(xmlBPrintChain, PrintsAlongTheChain)
{
    Node a, b, c;
    a.SetNextInChain(&b);
    b.SetNextInChain(&c);
    xmlBStringBuffer buffer;
    xmlBPrintChain(&a, buffer);
    xmlBPrintChain(nullptr, buffer);
    EXPECT_EQ(buffer.Text(), "nnn");
}

}  // namespace
}  // namespace korvan::xmlb
