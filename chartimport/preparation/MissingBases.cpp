/*
 * Turns a base listing into the ids that the base check takes, and the names it finds missing into
 * the operator's question. ImportMedia adds its own closing question to the text and, once the
 * operator agrees, reports the text split at its line breaks, so the breaks in these strings also
 * shape the log.
 */
#include "chartimport/preparation/MissingBases.h"

#include "chartimport/bases/S63BaseListing.h"
#include "core/helpers/Formatting.h"

namespace korvan::chartimport {

std::set<std::string> RequiredBaseIds(const S63_BaseListing& required)
{
    std::set<std::string> ids;
    // Type "M" and number 1 give "M1"; the set keeps an id once even if several entries share it.
    for (const auto& [key, entry] : required.entries) ids.insert(entry.entryType + std::to_string(entry.exchangeSetNumber));
    return ids;
}

std::string MissingBasesText(const std::vector<std::string>& missing, bool incompatible)
{
    using core::FormatText;
    // One missing medium is named inside the sentence; with more, the names follow as a quoted
    // list, one to a line.
    if (missing.size() == 1)
        return incompatible ? FormatText("This update is not compatible with currently installed ENCs. Please install \n'%s'\nand then "
                                         "continue with the update process.",
                                         missing.front().c_str())
                            : FormatText("The required BASE media have not been installed yet. Please install \n'%s'\nand then install "
                                         "this UPDATE media.",
                                         missing.front().c_str());
    std::string text = incompatible ? "This update is not compatible with currently installed ENCs.Please install\n the following exchange "
                                      "sets and then continue with the update process:"
                                    : "The required BASE media have not been installed yet. Please install\nthe following media and then "
                                      "install this UPDATE media again:";
    for (const std::string& name : missing) text += "\n'" + name + "'";
    return text;
}

}  // namespace korvan::chartimport
