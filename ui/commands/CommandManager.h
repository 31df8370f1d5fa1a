#pragma once

#include "platform/String.h"
#include "ui/commands/CommandArrays.h"

#include <map>
#include <memory>

// A frame's grouping of the registered commands and of fresh cells into the customisation categories. It
// owns the cells.
class CCommandManager : public CObject
{
public:
    CCommandManager() = default;
    ~CCommandManager() override;

    void AddButton(UINT categoryId, AFX_TBBUTTONX* cell);
    void AddCommand(UINT categoryId, CCommandInfo* command);
    // Categories in the order in which each received its first cell.
    std::unique_ptr<CCommandCategoryIterator> GetCategoryIterator() const;
    static CString GetCategoryName(UINT categoryId);
    // Null for a category without cells.
    std::unique_ptr<CCommandButtonIterator> GetCategoryButtons(UINT categoryId) const;
    std::unique_ptr<CCommandInfoIterator> GetCategoryCommands(UINT categoryId) const;

private:
    std::map<UINT, std::unique_ptr<CButtonArray>> m_buttons;
    std::map<UINT, std::unique_ptr<CCommandArray>> m_commands;
    CCategoryArray m_categories;
};

struct CCategoryCommandRow
{
    UINT categoryId;
    UINT commandId;
};

// The program's rows of categories and commands, in the order of the customisation lists.
extern const CCategoryCommandRow g_customizeCommandTable[];
extern const int g_customizeCommandRowCount;

// Puts each registered command of the rows into its category and into "All Commands", with a list cell
// showing its text (category) or its name ("All Commands"), ampersands removed. Rows of commands that are
// not registered are left out.
void FillCommandManager(const CCategoryCommandRow* table, int rowCount, CCommandManager* manager);
