/*
 * Checks the registry of commands and what is built from it: the texts of a command, its prototype
 * button and submenu, and the categories of the customisation lists. Registration has to come
 * first, since lookups, buttons and categories cover just what has been registered. The fixture
 * therefore registers the framework's commands before each test and frees the registry after it.
 * The last test needs no registry and shows how the iterators are to be stepped.
 */
#include "ui/commands/CommandRegistry.h"
#include "resources/strings/commands.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandArrays.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandManager.h"
#include "ui/commands/MenuBarCells.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/icons/Icon.h"
#include "ui/menus/MyMenu.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Freeing after each test also removes the commands that the test added itself, such as a second
// Save, so the counts in the next test start from the framework's commands alone.
class CommandRegistry : public testing::Test
{
protected:
    void SetUp() override { RegisterFrameworkCommands(); }
    void TearDown() override { FreeCommandRegistry(); }
};

TEST_F(CommandRegistry, ReadsTheFourPartsOfACommandsString)
{
    CCommandInfo* saveAs = FindCommandInfo(ID_FILE_SAVE_AS);
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->GetPromptText(), "Save the active document with a new name");
    // Parts are counted from 0: the prompt is part 0, this is the second, and the command name is
    // the fourth.
    EXPECT_EQ(saveAs->GetStringPart(1), "Save As");
    EXPECT_EQ(saveAs->GetCommandName(), "FileSaveAs");
    EXPECT_EQ(saveAs->GetCategoryId(), IDS_CATEGORY_FILE);
    // The customisation commands' strings have three parts, so they have no name.
    EXPECT_EQ(FindCommandInfo(ID_CELL_RESET)->GetCommandName(), "");
    // -1 as an unsigned number stands for no category.
    EXPECT_EQ(FindCommandInfo(ID_CELL_RESET)->GetCategoryId(), static_cast<UINT>(-1));

    // A command without a string has empty texts, and an id that nobody registered has no entry.
    CCommandInfo* bare = RegisterCommand(40999, 5048, nullptr, RUNTIME_CLASS(CTextMenuCell),
                                         RUNTIME_CLASS(CSimpleToolbarButton),
                                         RUNTIME_CLASS(CSimpleToolbarButton), RUNTIME_CLASS(CTextMenuCell));
    EXPECT_EQ(bare->GetPromptText(), "");
    EXPECT_EQ(bare->GetDescription(), "");
    EXPECT_EQ(bare->GetCommandName(), "");
    EXPECT_EQ(FindCommandInfo(40998), nullptr);
}

TEST_F(CommandRegistry, ASecondRegistrationOfAnIdIsTheOneFound)
{
    const int before = GetRegisteredCommandCount();
    CCommandInfo* first = FindCommandInfo(ID_FILE_SAVE);
    // Registering an id again neither fails nor changes the first entry. It adds a second one,
    // which lookups then prefer, and the count goes up by one although the number of different ids
    // does not.
    CCommandInfo* second = RegisterCommand(ID_FILE_SAVE, 5036, nullptr, RUNTIME_CLASS(CTextMenuCell),
                                           RUNTIME_CLASS(CSimpleToolbarButton),
                                           RUNTIME_CLASS(CSimpleToolbarButton), RUNTIME_CLASS(CTextMenuCell));
    EXPECT_NE(first, second);
    EXPECT_EQ(FindCommandInfo(ID_FILE_SAVE), second);
    EXPECT_EQ(GetRegisteredCommandCount(), before + 1);
    // Both are in the list, so that freeing the registry deletes both (the sanitizer sees to it).
    auto all = GetAllCommandsIterator();
    int found = 0;
    while (all->Next())
        found += all->Get()->GetCommandId() == ID_FILE_SAVE;
    EXPECT_EQ(found, 2);
}

// "Change Button Image" makes its grid from the prototypes of these commands: every one must be there.
TEST_F(CommandRegistry, RegistersEveryButtonImageOfTheGrid)
{
    // Both ends belong to the range, so a gap anywhere in it fails with the id that has no
    // command.
    for (UINT id = ID_BUTTON_IMAGE_FIRST; id <= ID_BUTTON_IMAGE_LAST; ++id)
    {
        CCommandInfo* command = FindCommandInfo(id);
        ASSERT_NE(command, nullptr) << id;
        std::unique_ptr<AFX_TBBUTTONX> cell(command->CreateButton());
        EXPECT_TRUE(cell->GetIcon()) << id;
        // The cell gets a renderer made by the command for use in a pop-up, where the grid is
        // shown.
        cell->SetRenderer(command->CreatePopupRenderer());
        EXPECT_NE(cell->GetRenderer(), nullptr);
    }
}

TEST_F(CommandRegistry, BuildsTheCustomisationContextMenu)
{
    CCommandInfo* context = FindCommandInfo(ID_POPUP_CELL_CONTEXT);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetCategoryId(), IDS_CATEGORY_MENUS);
    CRefPtr<CMyMenu> menu = context->GetSubmenu();
    ASSERT_TRUE(menu);
    // The complete menu in order. -1 is the command id of a separator, so the loop below expects a
    // separator at exactly those places.
    const int expected[] = {ID_CELL_RESET,
                            ID_CELL_DELETE,
                            -1,
                            ID_CELL_NAME,
                            -1,
                            ID_CELL_COPY_IMAGE,
                            ID_CELL_PASTE_IMAGE,
                            ID_CELL_RESET_IMAGE,
                            ID_CELL_EDIT_IMAGE,
                            ID_POPUP_CHANGE_IMAGE,
                            -1,
                            ID_CELL_STYLE_DEFAULT,
                            ID_CELL_STYLE_TEXT,
                            ID_CELL_STYLE_TEXT_IN_MENUS,
                            ID_CELL_STYLE_IMAGE_AND_TEXT,
                            -1,
                            ID_CELL_BEGIN_GROUP};
    ASSERT_EQ(menu->GetCellCount(), static_cast<int>(std::size(expected)));
    for (int index = 0; index < menu->GetCellCount(); ++index)
    {
        AFX_TBBUTTONX* cell = menu->GetCell(index);
        EXPECT_EQ(cell->GetCommandId(), expected[index]) << index;
        EXPECT_EQ(cell->IsSeparator(), expected[index] == -1) << index;
    }
    // Index 3 is ID_CELL_NAME, the item with the text field. Index 9 below is
    // ID_POPUP_CHANGE_IMAGE. Both move when an item is put in before them.
    EXPECT_TRUE(menu->GetCell(3)->GetRenderer()->IsKindOf(RUNTIME_CLASS(CCustomizeTitleEditMenuCell)));
    // The item that opens the image grid is drawn as a submenu item.
    EXPECT_TRUE(menu->GetCell(9)->GetRenderer()->IsKindOf(RUNTIME_CLASS(CPopupMenuCell)));
    EXPECT_TRUE(menu->GetCell(9)->HasSubmenu());
    // Set on the prototype, the button that CreateButton clones.
    EXPECT_TRUE(context->GetButton()->GetFlags() & AFX_TBBUTTONX::kAlwaysEnabled);
    // Cloning the prototype clones the menu: the two are separate.
    std::unique_ptr<AFX_TBBUTTONX> clone(context->CreateButton());
    // A clone with the same number of cells but another menu object: a change to one menu does not
    // reach the other.
    CRefPtr<CMyMenu> copied = clone->GetSubmenu();
    EXPECT_NE(copied.Get(), context->GetButton()->GetSubmenu().Get());
    EXPECT_EQ(copied->GetCellCount(), menu->GetCellCount());
}

TEST_F(CommandRegistry, FillsTheCategoriesOfTheRegisteredCommandsOnly)
{
    CCommandManager manager;
    // Goes through the customisation table and passes over commands that are not registered, so
    // one table can also name commands of the application.
    FillCommandManager(g_customizeCommandTable, g_customizeCommandRowCount, &manager);
    std::vector<UINT> categories;
    for (auto iterator = manager.GetCategoryIterator(); iterator->Next();)
        categories.push_back(iterator->Get());
    // Only the framework registered: the application's categories stay out.
    const std::vector<UINT> expected{IDS_CATEGORY_FILE, IDS_CATEGORY_ALL, IDS_CATEGORY_EDIT,
                                     IDS_CATEGORY_HELP, IDS_CATEGORY_OPTIONS};
    // The order counts as well: the category of all commands comes right after File, not at the
    // end.
    EXPECT_EQ(categories, expected);
    // A category without registered commands gives a null iterator instead of an empty one, so
    // callers must check before stepping.
    EXPECT_EQ(manager.GetCategoryButtons(IDS_CATEGORY_ACTION), nullptr);
    EXPECT_EQ(manager.GetCategoryCommands(IDS_CATEGORY_NEW), nullptr);
    // The name is the whole string with its four parts, divided by line breaks.
    EXPECT_EQ(CCommandManager::GetCategoryName(IDS_CATEGORY_FILE), "File\nFile\n&File\nMenuFile");

    // A category's rows show the command's text and "All Commands" its name, both without ampersands.
    auto files = manager.GetCategoryButtons(IDS_CATEGORY_FILE);
    // The iterator stands before the first row, so Next has to succeed before Get is used.
    ASSERT_TRUE(files->Next());
    EXPECT_EQ(files->Get()->GetCommandId(), ID_FILE_SAVE_AS);
    EXPECT_EQ(files->Get()->GetText(), "Save As...");
    EXPECT_TRUE(files->Get()->GetRenderer()->IsKindOf(RUNTIME_CLASS(CTextMenuCell)));
    auto all = manager.GetCategoryButtons(IDS_CATEGORY_ALL);
    ASSERT_TRUE(all->Next());
    EXPECT_EQ(all->Get()->GetText(), "FileSaveAs");
    // Commands and button rows are kept in separate lists, which must have the same length. The 24
    // has to be changed when the framework registers another command that the table names.
    int commands = 0;
    for (auto iterator = manager.GetCategoryCommands(IDS_CATEGORY_ALL); iterator->Next();)
        ++commands;
    int cells = 0;
    for (auto iterator = manager.GetCategoryButtons(IDS_CATEGORY_ALL); iterator->Next();)
        ++cells;
    EXPECT_EQ(commands, 24);
    EXPECT_EQ(cells, commands);
}

TEST(CommandIterators, StandBeforeTheFirstElement)
{
    std::vector<UINT> empty;
    // The iterator is given the address of the vector, so the vector is declared first and
    // outlives it. With no elements the first Next is already false.
    CCommandCategoryIterator none(&empty);
    EXPECT_FALSE(none.Next());
    std::vector<UINT> two{5, 7};
    CCommandCategoryIterator iterator(&two);
    // For {5, 7} the calls give true with 5, true with 7, and then false. This is what lets the
    // loops above be written as a plain while (Next()).
    ASSERT_TRUE(iterator.Next());
    EXPECT_EQ(iterator.Get(), 5u);
    ASSERT_TRUE(iterator.Next());
    EXPECT_EQ(iterator.Get(), 7u);
    EXPECT_FALSE(iterator.Next());
}

} // namespace
