#include "ui/commands/CommandManager.h"

#include "resources/strings/commands.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/text/MnemonicText.h"

#include <iterator>

CCommandManager::~CCommandManager()
{
    for (auto& [category, cells] : m_buttons)
        for (AFX_TBBUTTONX* cell : cells->m_items)
            delete cell;
}

void CCommandManager::AddButton(UINT categoryId, AFX_TBBUTTONX* cell)
{
    std::unique_ptr<CButtonArray>& cells = m_buttons[categoryId];
    if (!cells)
    {
        cells = std::make_unique<CButtonArray>();
        m_categories.m_items.push_back(categoryId);
    }
    cells->m_items.push_back(cell);
}

void CCommandManager::AddCommand(UINT categoryId, CCommandInfo* command)
{
    std::unique_ptr<CCommandArray>& commands = m_commands[categoryId];
    if (!commands)
        commands = std::make_unique<CCommandArray>();
    commands->m_items.push_back(command);
}

std::unique_ptr<CCommandCategoryIterator> CCommandManager::GetCategoryIterator() const
{
    return std::make_unique<CCommandCategoryIterator>(&m_categories.m_items);
}

CString CCommandManager::GetCategoryName(UINT categoryId)
{
    CString name;
    if (!name.LoadString(categoryId))
        name.Empty();
    return name;
}

std::unique_ptr<CCommandButtonIterator> CCommandManager::GetCategoryButtons(UINT categoryId) const
{
    const auto found = m_buttons.find(categoryId);
    if (found == m_buttons.end())
        return nullptr;
    return std::make_unique<CCommandButtonIterator>(&found->second->m_items);
}

std::unique_ptr<CCommandInfoIterator> CCommandManager::GetCategoryCommands(UINT categoryId) const
{
    const auto found = m_commands.find(categoryId);
    if (found == m_commands.end())
        return nullptr;
    return std::make_unique<CCommandInfoIterator>(&found->second->m_items);
}

namespace
{
AFX_TBBUTTONX* MakeListCell(CCommandInfo* command, CString text)
{
    AFX_TBBUTTONX* cell = command->CreateButton();
    cell->SetRenderer(command->CreateListRenderer());
    StripAmpersands(text);
    cell->SetText(text);
    return cell;
}
} // namespace

void FillCommandManager(const CCategoryCommandRow* table, int rowCount, CCommandManager* manager)
{
    for (int row = 0; row < rowCount; ++row)
    {
        CCommandInfo* command = FindCommandInfo(table[row].commandId);
        if (!command)
            continue;
        manager->AddCommand(table[row].categoryId, command);
        manager->AddCommand(IDS_CATEGORY_ALL, command);
        AFX_TBBUTTONX* prototype = command->GetButton();
        manager->AddButton(table[row].categoryId, MakeListCell(command, prototype->GetText()));
        manager->AddButton(IDS_CATEGORY_ALL, MakeListCell(command, command->GetCommandName()));
    }
}

namespace
{
constexpr UINT kFile = IDS_CATEGORY_FILE;
constexpr UINT kEdit = IDS_CATEGORY_EDIT;
constexpr UINT kHelp = IDS_CATEGORY_HELP;
constexpr UINT kOptions = IDS_CATEGORY_OPTIONS;
constexpr UINT kAction = IDS_CATEGORY_ACTION;
constexpr UINT kTree = IDS_CATEGORY_TREE;
constexpr UINT kView = IDS_CATEGORY_VIEW;
constexpr UINT kNew = IDS_CATEGORY_NEW;
} // namespace

const CCategoryCommandRow g_customizeCommandTable[] = {
    {kFile, 57604},    {kFile, 57603},    {kFile, 32805},    {kFile, 57607},   {kFile, 57601},
    {kFile, 57606},    {kFile, 57609},    {kFile, 57602},    {kFile, 57665},   {kEdit, 57635},
    {kEdit, 57634},    {kEdit, 57637},    {kEdit, 57632},    {kEdit, 32798},   {kEdit, 32817},
    {kHelp, 57666},    {kHelp, 57668},    {kHelp, 57670},    {kHelp, 57669},   {kHelp, 57664},
    {kOptions, 59392}, {kOptions, 59393}, {kHelp, 57650},    {kHelp, 57651},   {kEdit, 32774},
    {kAction, 32819},  {kAction, 32822},  {kAction, 32800},  {kAction, 32802}, {kAction, 32821},
    {kAction, 32771},  {kAction, 32772},  {kAction, 32799},  {kAction, 32797}, {kAction, 32790},
    {kAction, 32820},  {kAction, 32795},  {kAction, 32792},  {kAction, 32791}, {kAction, 32796},
    {kAction, 32500},  {kTree, 32778},    {kTree, 32777},    {kTree, 32776},   {kTree, 32775},
    {kView, 32784},    {kView, 32785},    {kView, 32789},    {kView, 32786},   {kView, 32788},
    {kView, 32787},    {kView, 32793},    {kView, 32794},    {kView, 32835},   {kView, 32836},
    {kView, 32837},    {kOptions, 32806}, {kOptions, 32779}, {kHelp, 31456},   {kEdit, 32834},
    {kView, 32839},    {kView, 32840},    {kView, 32841},    {kView, 32842},   {kView, 32843},
    {kView, 32844},    {kView, 32845},    {kView, 32846},    {kView, 32847},   {kNew, 5001},
    {kNew, 5002},      {kNew, 5003},      {kNew, 5004},      {kNew, 5005},     {kNew, 5006},
    {kNew, 5007},      {kNew, 5008},      {kNew, 5009},      {kNew, 5010},     {kNew, 5011},
    {kNew, 5012},      {kNew, 5013},      {kNew, 5014},      {kNew, 5015},     {kNew, 5016},
    {kNew, 5017},      {kNew, 5018},      {kNew, 5019},      {kNew, 5020},     {kNew, 5021},
    {kNew, 5022},      {kNew, 5023},      {kNew, 5024},      {kNew, 5025},     {kNew, 5026},
    {kNew, 5027},      {kNew, 5028},      {kNew, 5029},      {kHelp, 32838},
};

const int g_customizeCommandRowCount = static_cast<int>(std::size(g_customizeCommandTable));
