/*
 * Checks how the core builds its managers from template files, wakes them and finds them again,
 * and how build information decides whether billing is on. Two probe managers append to one shared
 * list as they finish waking, and their fields are set from the templates, so a test can make one
 * ask for the other or throw. The fixture writes a core template and two scenes; each test adds
 * its managers before Start. The last test needs none of this and reads build information straight
 * from text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/Registry.h"
#include "publishing/PublishingFixture.h"
#include "publishing/core/BuildInfo.h"
#include "publishing/core/Manager.h"
#include "support/LogCapture.h"

namespace {

using Platform::LogLevel;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PublishingFixture;

// Holds the order in which probes finished waking. It outlives a test, so the fixture's
// constructor clears it.
std::vector<std::string> wakes;

class SecondProbe;

/// Notes its wake; can look another manager up, or itself, while it wakes, or throw.
class FirstProbe : public Vandor::Core::Manager<FirstProbe> {
public:
    std::string Label;
    bool AskSecond = false;
    bool Throw = false;
    int Wakes = 0;
    bool FoundItselfWhileWaking = false;

    // Makes these fields settable by name from a template, as in "FirstProbe: {Label: first,
    // AskSecond: true}".
    static void Describe(Platform::Fields<FirstProbe>& fields) {
        fields.Add("Label", &FirstProbe::Label);
        fields.Add("AskSecond", &FirstProbe::AskSecond);
        fields.Add("Throw", &FirstProbe::Throw);
    }

protected:
    // Defined below SecondProbe, because the body calls into that class and needs it complete.
    void AwakeManager() override;
};

// Adds nothing but a distinct type. The Instance it inherits still looks for FirstProbe, so
// finding this exact type takes GetManager<DerivedProbe>.
class DerivedProbe : public FirstProbe {};

class SecondProbe : public Vandor::Core::Manager<SecondProbe> {
public:
    int Wakes = 0;

protected:
    void AwakeManager() override {
        ++Wakes;
        wakes.push_back("second");
    }
};

// Wakes is raised before the throw, so a failed attempt counts too. The label is added last: a
// probe that throws leaves no entry, and one that asks for the second is listed after it. Looking
// itself up here must return this same object and not start another wake.
void FirstProbe::AwakeManager() {
    ++Wakes;
    if (Throw) throw std::runtime_error("the probe failed to wake");
    if (AskSecond) (void)SecondProbe::Instance();
    FoundItselfWhileWaking = Manager<FirstProbe>::Instance() == this;
    wakes.push_back(Label);
}

class VandorCoreTest : public PublishingFixture {
protected:
    VandorCoreTest() {
        wakes.clear();
        static bool registered = false;
        // Registration lasts for the process while this constructor runs for each test, so it is
        // done once.
        if (!registered) {
            Platform::RegisterPlatformTypes();
            Vandor::RegisterPublishingTypes();
            Vandor::Core::RegisterManagerType<FirstProbe>();
            Platform::RegisterType<DerivedProbe, FirstProbe>();
            Vandor::Core::RegisterManagerType<SecondProbe>();
            registered = true;
        }
        Write("Vandor/VandorCore.yaml", "name: VandorCore\ncomponents:\n  - VandorCore\n");
        Write("BuildInfo.xml", "<Drennic><UseBilling>1</UseBilling></Drennic>");
        // Only Boot holds a kickstarter. Managers still found after loading Next must therefore
        // have survived the change of scene.
        WriteScene("Boot", "objects:\n  - name: Boot\n    components:\n      - VandorKickstarter\n");
        WriteScene("Next", "objects:\n  - name: Empty\n");
    }
    // The file name decides the order, hence prefixes such as "0First" and "1Second". The
    // component may carry its settings inline.
    void Manager(const std::string& file, const std::string& component) {
        Write("Vandor/Managers/" + file + ".yaml", "name: " + file + "\ncomponents:\n  - " + component + "\n");
    }
};

TEST_F(VandorCoreTest, AKickstarterMakesTheCoreWhoseManagersWakeOnceEvenWhenAskedOutOfTurn) {
    Manager("0First", "FirstProbe: {Label: first, AskSecond: true}");
    Manager("1Second", "SecondProbe");
    ASSERT_TRUE(Start());
    GameWorld().LoadScene("Boot");
    Frames(1);

    Platform::SceneObject* managers = GameWorld().Find("Vandor/Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(managers->ChildCount(), 2u);
    EXPECT_NE(GameWorld().Find("Vandor/VandorCore"), nullptr);
    // The first asked for the second while it woke: the second woke first, and only once.
    EXPECT_EQ(wakes, (std::vector<std::string>{"second", "first"}));
    FirstProbe* first = FirstProbe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->FoundItselfWhileWaking);
    EXPECT_EQ(first->Wakes, 1);
    EXPECT_EQ(SecondProbe::Instance()->Wakes, 1);
    EXPECT_TRUE(first->HasAwoken);
    EXPECT_FALSE(first->IsInitializing);

    GameWorld().LoadScene("Next");
    Frames(2);
    EXPECT_EQ(FirstProbe::Instance(), first) << "the managers outlive scene loads";
    // Still two, so the second scene neither lost a manager nor added a copy.
    EXPECT_EQ(Vandor::Core::VandorCore::Instance()->Managers().size(), 2u);
}

TEST_F(VandorCoreTest, ExactTypeGivesTheLaterOfTwoAndABaseTypeTheFirstDerived) {
    Manager("0Early", "DerivedProbe: {Label: early}");
    Manager("1Late", "DerivedProbe: {Label: late}");
    ASSERT_TRUE(Start());
    // Both managers are exactly DerivedProbe, and the later one, late, wins. No manager is exactly
    // FirstProbe, so that look-up falls back to the first one derived from it, early. Swapping the
    // file prefixes would swap both answers.
    auto* exact = Vandor::Core::VandorCore::GetManager<DerivedProbe>();
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->Label, "late");
    FirstProbe* byBase = FirstProbe::Instance();
    ASSERT_NE(byBase, nullptr);
    EXPECT_EQ(byBase->Label, "early");
    EXPECT_EQ(wakes, (std::vector<std::string>{"early", "late"}));
}

TEST_F(VandorCoreTest, AWakeThatThrowsIsLoggedAndTheNextManagerStillWakes) {
    Manager("0Broken", "FirstProbe: {Label: broken, Throw: true}");
    Manager("1Second", "SecondProbe");
    LogCapture log;
    ASSERT_TRUE(Start());
    Vandor::Core::VandorCore::Kickstart();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the probe failed to wake"));
    EXPECT_EQ(SecondProbe::Instance()->Wakes, 1);
    FirstProbe* broken = FirstProbe::Instance();
    ASSERT_NE(broken, nullptr);
    // The throw leaves the manager marked as initialising and not as awoken. It can still be
    // looked up, and the mark keeps a look-up from waking it again, so Wakes stays 1.
    EXPECT_TRUE(broken->IsInitializing);
    EXPECT_FALSE(broken->HasAwoken);
    EXPECT_EQ(broken->Wakes, 1) << "a manager stuck initialising is not woken again";
}

TEST_F(VandorCoreTest, WithoutTheCoreTemplateEveryLookUpIsEmptyAndTheWarningComesOnce) {
    // Undoes what the constructor wrote. The manager template added next cannot help, since
    // managers are reached through the core.
    std::filesystem::remove(folder / "content/Assets/Vandor/VandorCore.yaml");
    Manager("0First", "FirstProbe");
    LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_EQ(FirstProbe::Instance(), nullptr);
    EXPECT_EQ(Vandor::Core::VandorCore::BuildInfo(), nullptr);
    EXPECT_EQ(FirstProbe::Instance(), nullptr);
    // Three look-ups came before this, two for the manager and one for the build information, but
    // only one warning was logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Couldn't find VandorCore prefab in Resources. Please create one."));
}

TEST_F(VandorCoreTest, ACoreWithoutBuildInformationKeepsBillingOn) {
    std::filesystem::remove(folder / "content/Assets/BuildInfo.xml");
    LogCapture log;
    ASSERT_TRUE(Start());
    // The object exists even without its file and answers with its default, billing on.
    ASSERT_NE(Vandor::Core::BuildInfo::Instance(), nullptr);
    EXPECT_TRUE(Vandor::Core::BuildInfo::Instance()->UseBilling());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No build info found."));
}

TEST(BuildInfoTest, OnlyAnIntegerOneDirectlyUnderTheRootTurnsBillingOnAndFaultsLeaveItOn) {
    struct Case {
        const char* Text;
        bool Billing;
        const char* Error;  ///< a logged error that must be there, or null
    };
    // Any readable integer other than 1 turns billing off, so 2 and -1 count as off. Text that
    // does not read as an int, such as "yes", "0.0" or 99999999999, leaves it on. The root may
    // have any name, but an element nested deeper or placed in a namespace is not found. In the
    // last row the value is 0, yet the root is never closed, so the whole text fails and billing
    // stays on.
    const Case cases[] = {
        {"<Drennic><UseBilling>1</UseBilling></Drennic>", true, nullptr},
        {"<Drennic><UseBilling> 1 </UseBilling></Drennic>", true, nullptr},
        {"<Drennic><UseBilling>+1</UseBilling></Drennic>", true, nullptr},
        {"<Drennic><UseBilling>0</UseBilling></Drennic>", false, nullptr},
        {"<Drennic><UseBilling>2</UseBilling></Drennic>", false, nullptr},
        {"<Drennic><UseBilling>-1</UseBilling></Drennic>", false, nullptr},
        {"<AnyName><UseBilling>0</UseBilling></AnyName>", false, nullptr},
        {"<Drennic><UseBilling>yes</UseBilling></Drennic>", true, nullptr},
        {"<Drennic><UseBilling></UseBilling></Drennic>", true, nullptr},
        {"<Drennic><UseBilling>0.0</UseBilling></Drennic>", true, nullptr},
        {"<Drennic><UseBilling>99999999999</UseBilling></Drennic>", true, nullptr},
        {"<Drennic><Inner><UseBilling>0</UseBilling></Inner></Drennic>", true, nullptr},
        {"<Drennic><x:UseBilling xmlns:x='urn:x'>0</x:UseBilling></Drennic>", true, nullptr},
        {"<Drennic xmlns='urn:x'><UseBilling>0</UseBilling></Drennic>", true, nullptr},
        {"", true, "root could not be found"},
        {"<!-- nothing -->", true, "root could not be found"},
        {"<Drennic><UseBilling>0</UseBilling>", true, "unexpected exception whilst parsing the build metadata"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // A new object for each row, so each starts from the default and not from the previous
        // text.
        Vandor::Core::BuildInfo info;
        info.ReadText(c.Text);
        EXPECT_EQ(info.UseBilling(), c.Billing) << c.Text;
        // A null Error asks for no logged error at all, so a value like "yes" must not be reported
        // as one.
        if (c.Error)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error)) << c.Text;
        else
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.Text;
    }
}

}  // namespace
