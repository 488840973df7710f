// Thread-local, as the client's option values belong to its user-interface thread.
#include "optionstate.h"

namespace qv::options {
namespace {

thread_local CurrentOptionValues t_values;
thread_local ClsOption* t_currentOption = nullptr;
thread_local qint32 t_optionResult = 0;
thread_local bool t_columnsFromDefaults = false;

} // namespace

CurrentOptionValues& currentOptionValues()
{
    return t_values;
}

ClsOption* CurrentOption()
{
    return t_currentOption;
}

void setCurrentOption(ClsOption* option)
{
    t_currentOption = option;
}

qint32 OptionResult()
{
    return t_optionResult;
}

void setOptionResult(qint32 result)
{
    t_optionResult = result;
}

bool ColumnsFromDefaults()
{
    return t_columnsFromDefaults;
}

void setColumnsFromDefaults(bool fromDefaults)
{
    t_columnsFromDefaults = fromDefaults;
}

} // namespace qv::options
