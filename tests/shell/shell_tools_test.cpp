// Compound tools in the window: the tool box the menu and the bar are made
// from, and a tool used with real clicks and keys.
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "CToolBox.h"
#include "ShellFixture.h"
#include "ToolFile.h"

namespace {
// Writes `text` as the user's tool file `name`.
void WriteUserTool(const QString& name, const QByteArray& text)
{
    ASSERT_TRUE(QDir().mkpath(UserToolsDir()));
    QFile file(UserToolsDir() + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A copy of a built-in tool under another name, as a tool file.
QByteArray RenamedTool(const ETool& tool, const std::string& name)
{
    ETool copy = tool;
    copy.name = name;
    return QByteArray::fromStdString(WriteTool(copy));
}

class ShellToolsTest : public ShellTest {
protected:
    void TearDown() override
    {
        QDir(UserToolsDir()).removeRecursively();
        ShellTest::TearDown();
    }
    CToolBox* Box() const { return Frame()->ToolBox(); }
};
}  // namespace

TEST_F(ShellToolsTest, ToolBoxHoldsTheBuiltInToolsAndTheUsersOwn)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(messages.empty());
    for (const char* name : {"Midpoint", "PerpBisector", "Perpendicular", "PerpAt", "Parallel", "AngleBisector",
                             "Reflect", "Compass", "Circle3"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Box()->Find(name), nullptr);
        EXPECT_TRUE(Box()->IsBuiltIn(name));
        EXPECT_TRUE(Box()->IsAvailable(name));
    }
    EXPECT_EQ(Box()->Tools().size(), 9u);

    // The user's folder: a sound tool is added, a broken file and a tool
    // taking a built-in name are refused and reported, the rest still load.
    const ETool& bisector = *Box()->Find("PerpBisector");
    WriteUserTool(QStringLiteral("a.tsmt"), RenamedTool(bisector, "MyBisector"));
    WriteUserTool(QStringLiteral("b.tsmt"), "{\"version\": 1,");
    WriteUserTool(QStringLiteral("c.tsmt"), RenamedTool(bisector, "Midpoint"));
    QSignalSpy changed(Box(), &CToolBox::ToolsChanged);
    Box()->Reload();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(Box()->Find("MyBisector"), nullptr);
    EXPECT_FALSE(Box()->IsBuiltIn("MyBisector"));
    EXPECT_EQ(Box()->Find("Midpoint")->title, "Midpoint");
    EXPECT_EQ(Box()->Tools().size(), 10u);
    ASSERT_EQ(Box()->LoadErrors().size(), 2);
    EXPECT_TRUE(Box()->LoadErrors()[0].startsWith(QStringLiteral("b.tsmt: ")));
    EXPECT_EQ(Box()->LoadErrors()[1], QStringLiteral("Midpoint: a built-in tool has that name"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("b.tsmt: ")));

    // The user's tools come back with the next run.
    Restart();
    EXPECT_NE(Box()->Find("MyBisector"), nullptr);
}

TEST_F(ShellToolsTest, AllowedToolsAreTheAvailableOnes)
{
    ASSERT_TRUE(Start());
    QSignalSpy changed(Box(), &CToolBox::ToolsChanged);
    Box()->SetAllowed(std::set<std::string>{"Midpoint", "NoSuchTool"});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(Box()->IsAvailable("Midpoint"));
    EXPECT_FALSE(Box()->IsAvailable("PerpBisector"));
    EXPECT_FALSE(Box()->IsAvailable("NoSuchTool"));  // allowed but not there
    EXPECT_NE(Box()->Find("PerpBisector"), nullptr);  // still known

    Box()->SetAllowed(std::set<std::string>{"Midpoint", "NoSuchTool"});
    EXPECT_EQ(changed.count(), 1);  // no change, no signal
    Box()->SetAllowed(std::set<std::string>{});
    EXPECT_FALSE(Box()->IsAvailable("Midpoint"));
    Box()->SetAllowed(std::nullopt);
    EXPECT_TRUE(Box()->IsAvailable("PerpBisector"));
    EXPECT_EQ(changed.count(), 3);
}
