/*
 * Registers two small classes in the test program's own module and uses them to check reference
 * counting, cloning, lookup and listing; the last tests cover how the compact string manages its
 * block. The class objects are globals, so they exist before a test runs, and the listing is
 * expected in the order of their definitions.
 */
#include <gmock/gmock.h>

#include "registry/DVRLIBImp.h"
#include "registry/DVRObject.h"

namespace {

int g_livingCounters = 0;

class ICounter : public virtual IDVRInterface {};

// The argument 1 goes with a Clone that carries `value` over. COther leaves it out, and its clone
// starts again at 0.
class CCounter : public ICounter, public CDVRObject<CCounter, IDVRObject, 1> {
public:
    CCounter() { ++g_livingCounters; }
    ~CCounter() override { --g_livingCounters; }
    int value = 0;
};

class COther : public CDVRObject<COther, IDVRObject> {
public:
    int value = 0;
};

IDVRClassObjectImp<CCounter> g_counterClass("Counter", "ICounter");
IDVRClassObjectImp<COther> g_otherClass("Other");

TEST(CountedObject, LivesUntilItsLastReferenceIsGivenBack) {
    const int before = g_livingCounters;
    auto first = CreateObject<ICounter>("Counter");
    auto second = first;
    first = {};
    EXPECT_EQ(g_livingCounters, before + 1);
    second = {};
    EXPECT_EQ(g_livingCounters, before);

    // Asking for the wrong type gives an empty reference and must not leave a counter alive.
    EXPECT_FALSE(CreateObject<COther>("Counter"));
    EXPECT_EQ(g_livingCounters, before);
}

TEST(CountedObject, ACloneCopiesTheStateButNotTheIdOrTheCount) {
    const auto original = CreateObject<CCounter>("Counter");
    const auto secondReference = CRef<CCounter>::Share(original.Get());
    original->value = 7;
    original->SetObjectID(42);

    // Adopt takes over the one reference that Clone hands out, so the clone's count is 1 although
    // the original is held twice.
    const auto clone = CRef<CCounter>::Adopt(original->Clone());
    COther other;
    other.value = 9;
    // Neither a null source nor an object of another class may change the clone: its value stays 7
    // and does not become 9.
    clone->CopyFrom(nullptr);
    clone->CopyFrom(&other);

    EXPECT_EQ(clone->value, 7);
    EXPECT_EQ(clone->GetObjectID(), -1);
    EXPECT_EQ(clone->GetRefCount(), 1);
    EXPECT_EQ(clone->GetClassObject(), &g_counterClass);
    EXPECT_EQ(CRef<COther>::Adopt(other.Clone())->value, 0);
}

TEST(ClassObject, KeepsOneSharedInstance) {
    EXPECT_EQ(g_otherClass.GetInstance(), g_otherClass.GetInstance());
    // GetInstance adds no reference for its caller, so the count is still 1 after several calls.
    EXPECT_EQ(g_otherClass.GetInstance()->GetRefCount(), 1);
}

TEST(Descriptor, ListsEachClassOnceAndFindsItByEitherName) {
    IDVRLIB* library = GetModuleLIB();
    EXPECT_EQ(library->AddClass(&g_otherClass), 0);
    EXPECT_EQ(library->GetFirstClass(), &g_counterClass);
    // A search between two steps of the listing does not move its position. The second argument
    // selects the name compared: 1 the interface's, 0 the class's, with case respected.
    EXPECT_EQ(library->FindClass("ICounter", 1), &g_counterClass);
    EXPECT_EQ(library->GetNextClass(), &g_otherClass);
    EXPECT_EQ(library->GetNextClass(), nullptr);
    EXPECT_EQ(library->GetNextClass(), nullptr);

    EXPECT_EQ(library->FindClass("ICounter", 0), nullptr);
    EXPECT_EQ(library->FindClass("counter", 0), nullptr);
    EXPECT_EQ(FindClassObject("ICounter", nullptr, 1), &g_counterClass);
    EXPECT_EQ(FindClassObject("Counter", "no such library"), nullptr);
}

TEST(CompactText, ReusesItsBlockUnlessItIsTooSmallOrWastefullyLarge) {
    const struct {
        std::uint32_t capacity, length, newCapacity;
    } cases[] = {{300, 100, 300}, {400, 100, 100}, {50, 100, 100}, {24, 0, 24}, {25, 0, 0}};
    for (const auto& [capacity, length, newCapacity] : cases) {
        // The first text sets the starting capacity, as a new block is exactly as long as its
        // text. For 100 characters a block of 300 is kept and one of 400 replaced.
        CDVRString text(std::string(capacity, 'a').c_str());
        text.Assign(std::string(length, 'b').c_str());
        EXPECT_EQ(text.GetCapacity(), newCapacity);
        EXPECT_EQ(text.GetText(), std::string(length, 'b'));
    }
}

TEST(CompactText, TakesAPartOfItself) {
    CDVRString text((std::string(100, 'a') + "tail").c_str());
    // The source lies inside the string's own block, so its characters must be taken before that
    // block is replaced or overwritten. The second call moves the text by one character, where
    // source and target overlap.
    text.Assign(text.GetText() + 100);
    EXPECT_STREQ(text.GetText(), "tail");
    text.Assign(text.GetText() + 1);
    EXPECT_STREQ(text.GetText(), "ail");
}

}  // namespace
