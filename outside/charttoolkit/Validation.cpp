// The validation of one SENC database: the chart store's integrity, then every cell of the root
// catalogue present in the store.

#include <exception>
#include <string>
#include <vector>

#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitFolders.h"
#include "outside/charttoolkit/WorkspaceFactory.h"
#include "outside/chartengine/store/Database.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Statement.h"

namespace sdk::gdb {

namespace {

constexpr int32_t kStepIntegrity = 1;
constexpr int32_t kStepCells = 2;

// Bound to one folder, which is not looked at until Validate runs. Run adds to a list of problems
// as it goes, and Validate hands out that list however Run ended.
class Validation final : public ComponentImpl<IValidation> {
public:
    explicit Validation(std::filesystem::path folder) : folder_(std::move(folder)) {}

    SDKResult Validate(IQueryParameters* parameters, IValidationProgress* progress, IEnumSDKAny** problems) override
    {
        if (problems) *problems = nullptr;
        std::vector<SDKAny> found;
        SDKResult result = SDK_OK;
        try {
            result = Run(parameters, progress, found);
        } catch (const std::exception& e) {
            // A failure thrown by the database or the file system becomes one more problem text,
            // after those already found.
            found.push_back(SDKAnyInitString(SDKStringCreateA(e.what())));
            result = SDK_E_DATABASE;
        }
        // Run ends with SDK_OK even when cells are missing, so the list decides here. A cancelled
        // run keeps its own code and still hands out what it had found.
        if (result == SDK_OK && !found.empty()) result = SDK_E_DATABASE;
        if (problems) MakeProblemList(std::move(found), problems);
        return result;
    }

private:
    // false when the progress asks to stop.
    static bool Report(IValidationProgress* progress, int32_t step, double percent)
    {
        bool cancel = false;
        // A progress call that fails does not stop the validation, whatever it left in `cancel`.
        // With no progress object the work always goes on.
        if (progress && SDKFailed(progress->OnProgress(step, percent, &cancel))) return true;
        return !cancel;
    }

    SDKResult Run(IQueryParameters* parameters, IValidationProgress* progress, std::vector<SDKAny>& found)
    {
        const auto problem = [&found](const std::string& text) { found.push_back(SDKAnyInitString(SDKStringCreateA(text))); };
        // A linked folder is treated like one without a readable root catalogue: not found, with
        // no problem text.
        const auto content = IsLink(folder_) ? std::nullopt : ReadRootCatalog(folder_);
        if (!content) return SDK_E_NOT_FOUND;
        if (!Report(progress, kStepIntegrity, 0)) return SDK_E_CANCELLED;
        const auto file = folder_ / ce::Database::kFileName;
        if (IsLink(file) || !std::filesystem::is_regular_file(file)) {
            problem("the chart store " + file.string() + " is missing");
            return SDK_E_DATABASE;
        }
        korvan::sql::Connection db(file, korvan::sql::OpenOptions{});
        korvan::sql::Statement check(db, "PRAGMA integrity_check");
        // SQLite answers with the single row "ok" for a sound database, otherwise with a row for
        // each fault it reports.
        while (check.Step())
            if (const std::string line = check.Text(0); line != "ok") problem(line);
        // A damaged store ends the validation here, as its answers about cells could not be relied
        // on.
        if (!found.empty()) return SDK_E_DATABASE;
        if (!Report(progress, kStepIntegrity, 100)) return SDK_E_CANCELLED;

        SDKAny checkCells;
        // Cells are checked only when the parameter is there and converts to the integer 1.
        // Otherwise the integrity step alone decides the result.
        if (!parameters || SDKFailed(parameters->GetParameter(kQueryCheckCells, &checkCells)) ||
            SDKFailed(SDKAnyChangeType(checkCells, SDKAny::kInt64)) || checkCells.number != 1)
            return SDK_OK;
        // One statement serves all the cells; only whether a row exists matters, hence LIMIT 1.
        korvan::sql::Statement present(db, "SELECT 1 FROM dataset WHERE cell = ?1 LIMIT 1", korvan::sql::Reuse::Many);
        const std::size_t count = content->cells.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Reported before each cell: 4 cells give 0, 25, 50 and 75, and the 100 follows the
            // loop. An empty catalogue skips the loop, and with it the division by zero.
            if (!Report(progress, kStepCells, 100.0 * double(i) / double(count))) return SDK_E_CANCELLED;
            present.BindText(1, content->cells[i]);
            if (!present.Step()) problem("the cell " + content->cells[i] + " is missing");
            // SQLite takes no new binding on a statement that has been stepped and not reset.
            present.Reset();
        }
        // Stopping at this last report still gives SDK_E_CANCELLED, although every cell has been
        // checked.
        return Report(progress, kStepCells, 100) ? SDK_OK : SDK_E_CANCELLED;
    }

    std::filesystem::path folder_;
};

}  // namespace

SDKResult CreateValidation(const std::filesystem::path& folder, IValidation** out)
{
    if (!out) return SDK_E_POINTER;
    auto* validation = new Validation(folder);
    validation->AddRef();
    *out = validation;
    return SDK_OK;
}

}  // namespace sdk::gdb
