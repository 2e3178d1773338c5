/*
 * Checks the properties through which markup, bindings and code reach the same values. A property
 * is found by name, reads itself from an attribute, passes its value on to bound targets and tells
 * its host about a change. Notices are compared as ordered lists, and reference counts show who
 * holds an object. The Properties tests work on windows and panels that are not shown, while the
 * template binding needs a live tree and goes through Show.
 */
#include <set>

#include "pavlune/MarkupTest.h"
#include "pavlune/markup/Markup.h"

namespace {

// Lists the names of changed properties in the order of their notices. The name is added before
// onNotice runs, so a callback already finds its own entry, and notices that it causes itself come
// after it.
class WatchedWindow : public CDVRObject<WatchedWindow, CThemeWindowBase> {
public:
    void OnPropertyChanged(IDVRProperty* property) override {
        notices.emplace_back(property->GetName());
        if (onNotice) {
            onNotice();
        }
    }

    CStringArray notices;
    Action onNotice;
};

// Walks the host's properties with the cursor that the host keeps. FindProperty is called in the
// middle of the walk and so must not move that cursor. Two properties of one name would fail the
// comparison, as a lookup can return only one of them.
std::set<CString> PropertyNames(IDVRPropertyHost& host) {
    std::set<CString> names;
    for (IDVRProperty* property = host.GetFirstProperty(); property; property = host.GetNextProperty()) {
        EXPECT_EQ(host.FindProperty(property->GetName()), property);
        names.insert(property->GetName());
    }
    // Asking again past the end must still give null and not start over.
    EXPECT_EQ(host.GetNextProperty(), nullptr);
    return names;
}

using Properties = UiTest;

TEST_F(Properties, AWindowAndAPanelEachHaveTheirOwnSet) {
    // Besides those of the interfaces, every element has the framework's "ObjectProperty" and "ControlObject".
    ProbeWindow window;
    ProbePanel panel;
    // The 2 are the framework's own properties named above, kept apart from those of the
    // interfaces.
    EXPECT_EQ(PropertyNames(window).size(), 54U + 2);
    EXPECT_EQ(PropertyNames(panel).size(), 40U + 2);
    EXPECT_NE(panel.FindProperty("ObjectProperty"), nullptr);
    EXPECT_NE(panel.FindProperty("ControlObject"), nullptr);
    // Each kind lacks what only the other has: ConfigSource belongs to the panel and Title to the
    // window.
    EXPECT_EQ(window.FindProperty("ConfigSource"), nullptr);
    EXPECT_EQ(panel.FindProperty("Title"), nullptr);
    // Names are compared with their case.
    EXPECT_EQ(panel.FindProperty("width"), nullptr);
    EXPECT_EQ(panel.FindProperty(nullptr), nullptr);
    // A null name for the target property must be tolerated. Nothing is checked afterwards, so the
    // test is that the call returns.
    window.BindPropertyTo("Tag", &panel, nullptr);
}

TEST_F(Properties, EveryValueTypeIsReadFromMarkup) {
    // Two numbers in Margin stand for left and right, then top and bottom. The "{}" in Content
    // marks the rest as literal text, while Title is a key that gets translated. "Other" belongs
    // to no property and is read by name further down.
    const auto node = CMarkupNode::Parse(
        "<Window Left='-3' Topmost='True' Opacity='0.5' Tag='t' Margin='1,2' WindowState='Maximized'"
        " WindowStyle='None' ResizeMode='CanResize' WindowStartupLocation='Manual' HorizontalAlignment='Right'"
        " VerticalAlignment='Bottom' Visibility='Hidden' Content='{}text' Title='Sys_Ok' Background='#102030'"
        " Style='Heading' Other='7'/>",
        "test");
    ProbeWindow window;
    for (IDVRProperty* property = window.GetFirstProperty(); property; property = window.GetNextProperty()) {
        // With a null name the property reads the attribute that bears its own name. The loop
        // visits every property, also those without an attribute in this tag.
        property->ReadAttribute(node.get(), nullptr, 0);
    }

    EXPECT_EQ(std::tuple(window.GetLeft(), window.GetTopmost(), window.GetOpacity(), window.GetTag()),
              std::tuple(-3, true, 0.5, CString("t")));
    EXPECT_EQ(window.GetMargin(), (CRect{1, 2, 1, 2}));
    EXPECT_EQ(window.GetWindowState(), WindowStateType::kMaximized);
    EXPECT_EQ(window.GetWindowStyle(), WindowStyleType::kNone);
    EXPECT_EQ(window.GetResizeMode(), ResizeModeType::kCanResize);
    EXPECT_EQ(window.GetWindowStartupLocation(), WindowStartupLocationType::kManual);
    EXPECT_EQ(window.GetHorizontalAlignment(), HorizontalAlignmentType::kRight);
    EXPECT_EQ(window.GetVerticalAlignment(), VerticalAlignmentType::kBottom);
    EXPECT_EQ(window.GetVisibility(), kHidden);
    EXPECT_EQ(DVRObjectCast<IThemeString>(window.GetContent())->GetText(), "text");
    EXPECT_EQ(window.GetTitle()->GetText(), "OK");
    // The window is the only holder: reading the attribute must leave no reference of its own
    // behind.
    EXPECT_EQ(window.GetTitle()->GetRefCount(), 1);
    EXPECT_EQ(window.GetBackground()->GetColor(), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(window.GetBackground()->GetOwnerObject(), &window);
    // The markup sets no FontWeight, so this value can only come from the Heading style.
    EXPECT_EQ(window.GetFontWeight(), "Bold");

    IDVRProperty* left = window.FindProperty("Left");
    // Left holds -3 and "Other" says 7, so they differ until Left has read it. Reading "Absent"
    // must then leave the 7 alone, or the next match would fail.
    EXPECT_EQ(left->MatchAttribute(node.get(), "Other"), 0);
    left->ReadAttribute(node.get(), "Other", 0);
    left->ReadAttribute(node.get(), "Absent", 0);
    EXPECT_EQ(left->MatchAttribute(node.get(), "Other"), 1);
    // The text is the same, yet there is no match: the attribute yields a new string object, and
    // objects are compared by identity.
    EXPECT_EQ(window.FindProperty("Title")->MatchAttribute(node.get(), "Title"), 0);
    // A resource is one object, which matches itself and is not counted again.
    IThemeStyle* style = window.GetStyle();
    const int references = style->GetRefCount();
    EXPECT_EQ(window.FindProperty("Style")->MatchAttribute(node.get(), "Style"), 1);
    EXPECT_EQ(window.FindProperty("Style")->MatchAttribute(node.get(), "Absent"), 0);
    EXPECT_EQ(style->GetRefCount(), references);
}

TEST_F(Properties, ABoundPropertyFollowsOneWayUntilItIsUnbound) {
    ProbeWindow source;
    WatchedWindow target;
    source.SetTag("first");
    // Binding copies the current value at once, without waiting for the next change.
    source.BindPropertyTo("Tag", &target, "Icon");
    EXPECT_EQ(target.GetIcon(), "first");
    ProbeWindow second;
    // A new binding sends the value to the targets already bound as well, which is why Icon is
    // noticed a second time.
    source.BindPropertyTo("Tag", &second, "Tag");
    EXPECT_EQ(second.GetTag(), "first");
    EXPECT_EQ(target.notices, (CStringArray{"Icon", "Icon"}));
    target.SetIcon("back");
    EXPECT_EQ(source.GetTag(), "first");

    // Icon is now bound twice to the same Tag, and each binding delivers separately.
    source.BindProperty("Tag", target.FindProperty("Icon"));
    target.notices.clear();
    // This silences only the source's own notices; bound targets still receive their values.
    source.SetNotifyEnabled(false);
    source.SetTag("twice");
    source.UnbindProperty("Tag", target.FindProperty("Icon"));
    source.SetTag("once");
    source.UnbindProperty("Tag", nullptr);
    source.SetTag("never");
    // "twice" arrives over two bindings and "once" over the one left after a single unbind. The
    // null target removes that one too, so "never" does not arrive: 2 + 1 + 0 = 3.
    EXPECT_EQ(target.notices.size(), 3U);
    EXPECT_EQ(target.GetIcon(), "once");
}

TEST_F(Properties, EachSetNotifiesOnceEvenWhenTheNoticeSetsAgain) {
    WatchedWindow window;
    window.onNotice = [&] {
        window.SetTop(2);
        window.SetLeft(3);
    };
    window.SetLeft(0);
    window.SetWindowValue(1);
    // SetLeft(0) reports Left, and its callback sets Top, which is reported too. The sets of Top
    // and Left made inside those notices store their values but report nothing, so Left ends at 3
    // with two entries. SetWindowValue adds no notice.
    EXPECT_EQ(window.notices, (CStringArray{"Left", "Top"}));
    EXPECT_EQ(window.GetLeft(), 3);

    window.SetNotifyEnabled(false);
    window.SetLeft(4);
    EXPECT_EQ(window.notices.size(), 2U);
}

TEST_F(Properties, AnObjectValuedPropertyHoldsExactlyOneReference) {
    const CRef<IThemeString> title = CreateThemeString("title");
    {
        WatchedWindow window;
        window.SetTitle(title.Get());
        window.SetTitle(title.Get());
        // One reference is the test's and one the window's. Setting the same object again must
        // neither add a reference nor drop the one that keeps it alive, though it does give a
        // notice.
        EXPECT_EQ(title->GetRefCount(), 2);
        // A brush is no string, so Title becomes null, its old text is released and the change is
        // still reported. Content then takes the text, which brings the count back to 2.
        window.FindProperty("Title")->SetObject(MakeThemeBrush(0).Get());
        EXPECT_EQ(window.GetTitle(), nullptr);
        window.FindProperty("Content")->SetObject(title.Get());
        window.FindProperty("Content")->SetObject(title.Get());
        EXPECT_EQ(title->GetRefCount(), 2);
        EXPECT_EQ(window.notices, (CStringArray{"Title", "Title", "Title", "Content", "Content"}));
    }
    EXPECT_EQ(title->GetRefCount(), 1);
}

TEST_F(Properties, TheElementAndTheControlEachHoldAnObjectOfTheirOwn) {
    const CRef<IThemeString> first = CreateThemeString("first");
    const CRef<IThemeString> second = CreateThemeString("second");
    {
        WatchedWindow window;
        // Both bases have a SetObjectProperty with a slot of its own, so the type of the reference
        // decides which one is called.
        IThemeElementFramework& element = window;
        IThemeControl& control = window;
        // Each setter has a guard of its own: one may set the other while it tells the host.
        window.onNotice = [&] {
            // Only the first notice sets the other slot. That gives a nested notice, which finds
            // two entries and stops there.
            if (window.notices.size() == 1) {
                control.SetObjectProperty(second.Get());
            }
        };
        element.SetObjectProperty(first.Get());
        EXPECT_EQ(window.notices, (CStringArray{"ObjectProperty", "ControlObject"}));
        control.SetObjectProperty(second.Get());
        EXPECT_EQ(element.GetObjectProperty(), first.Get());
        EXPECT_EQ(window.FindProperty("ObjectProperty")->GetObject(), first.Get());
        EXPECT_EQ(window.FindProperty("ControlObject")->GetObject(), second.Get());
        EXPECT_EQ(std::tuple(first->GetRefCount(), second->GetRefCount()), std::tuple(2, 2));

        // The plain stores count no reference and tell nobody.
        window.notices.clear();
        // This writes both slots, while SetBaseValue2 below writes only the control's.
        window.SetBaseValue1(second.Get());
        EXPECT_EQ(std::tuple(element.GetObjectProperty(), control.GetObjectProperty()),
                  std::tuple(second.Get(), second.Get()));
        // The slots end up swapped, but each object is in one slot again. As these stores do not
        // count, that keeps the releases at the window's end balanced, and both counts return to
        // 1.
        window.SetBaseValue2(first.Get());
        EXPECT_EQ(std::tuple(element.GetObjectProperty(), control.GetObjectProperty()),
                  std::tuple(second.Get(), first.Get()));
        EXPECT_TRUE(window.notices.empty());
    }
    EXPECT_EQ(std::tuple(first->GetRefCount(), second->GetRefCount()), std::tuple(1, 1));
}

// A template without content that only marks a control as having one. Its stream methods do
// nothing and return 0.
class ProbeTemplate final : public CDVRObject<ProbeTemplate, IThemeTemplateControl> {
public:
    int ReadDVRData(IDVRStream*) override { return 0; }
    int WriteDVRData(IDVRStream*) override { return 0; }
};

using TemplateBinding = MarkupTest;

TEST_F(TemplateBinding, APropertyFollowsTheNearestControlWithATemplateUntilItIsGone) {
    Show(
        "<Border Name='Outer' Tag='outer'><StackPanel Name='Inner' Tag='inner'>"
        "<TextBox Name='Near'/><TextBox Name='Far'/></StackPanel></Border>",
        [&](Ui&) {
            // Adopt takes over the reference that the new object starts with and does not add
            // another.
            const auto controlTemplate = CRef<IThemeTemplateControl>::Adopt(new ProbeTemplate);
            auto& far = Element<CThemeElementBase>("Far");
            EXPECT_EQ(far.OnTemplateBinding("Tag", "Tag"), 0);

            Element("Outer").SetTemplate(controlTemplate.Get());
            // Its own template does not count.
            EXPECT_EQ(Element<CThemeElementBase>("Outer").OnTemplateBinding("Tag", "Tag"), 0);
            // Inner has no template yet, so Far binds to Outer. It stays with Outer when Inner
            // gets one on the next line, since the source is chosen at the time of binding,
            // whereas Near, bound afterwards, finds Inner first.
            EXPECT_EQ(far.OnTemplateBinding("Tag", "Tag"), 1);
            Element("Inner").SetTemplate(controlTemplate.Get());
            EXPECT_EQ(Element<CThemeElementBase>("Near").OnTemplateBinding("Tag", "Tag"), 1);
            EXPECT_EQ(std::tuple(Element("Near").GetTag(), far.GetTag()), std::tuple("inner", "outer"));
            Element("Outer").SetTag("changed");
            EXPECT_EQ(std::tuple(Element("Near").GetTag(), far.GetTag()), std::tuple("inner", "changed"));

            // A missing property, or one of another type, even another kind of object, binds nothing.
            const std::pair<const char*, const char*> refused[] = {
                {"Absent", "Tag"}, {"Tag", "Absent"}, {"Tag", "Width"}, {"Style", "Template"}};
            for (const auto& [name, sourceName] : refused) {
                EXPECT_EQ(far.OnTemplateBinding(name, sourceName), 0) << name << " " << sourceName;
            }

            // The parent no longer reaches an element that is gone.
            Element("Inner").DelChildElement(&Element("Near"));
            EXPECT_EQ(window.FindElement("Near"), nullptr);
            Element("Inner").SetTag("after");
        });
}

}  // namespace
