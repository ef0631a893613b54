/*
 * Loads table files and splits their rows. A sheet keeps only lines beginning with '#', with each
 * row's file line number beside it, and stays in a live list for its whole life so DescribeRow can
 * name the file and line of a bad row. Shared caches one sheet per path behind a mutex, reusing it
 * while the file stamp is unchanged. CSV copies one row and hands out its columns in order,
 * stopping the program through Fail when a row is read past its end or leaves a quote open.
 */
#include "engine/CSpreadsheet.h"

#include "engine/EngineAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GFileList.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "port/MacFile.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>

namespace {

// Live sheets, so a failing row can be traced to its file.
std::vector<const CSpreadsheet*>& LiveSheets()
{
    static std::vector<const CSpreadsheet*> sheets;
    return sheets;
}

const size_t kMaxRowLength = 16384;

} // namespace

CSpreadsheet::CSpreadsheet(const std::string& path) : path_(path)
{
    // Registered before any early return, so even an empty sheet is listed until its destructor
    // runs.
    LiveSheets().push_back(this);
    // A path under two characters is never opened and leaves read_ false.
    if (path.size() < 2)
        return;
    FILE* f = Mac_fopen(path.c_str(), "r");
    if (!f) {
        DebugOutF("Failed to find spreadsheet: %s, errno = %d", path.c_str(), errno);
        return;
    }
    read_ = true;
    int lineNumber = 1;
    ForEachLine(f, [&](const std::string& line) {
        if (!line.empty() && line[0] == '#') {
            push_back(line);
            lines_.push_back(lineNumber);
        }
        ++lineNumber;
    });
    std::fclose(f);
}

CSpreadsheet::~CSpreadsheet()
{
    auto& sheets = LiveSheets();
    sheets.erase(std::remove(sheets.begin(), sheets.end(), this), sheets.end());
}

std::unique_ptr<CSpreadsheet> CSpreadsheet::Create(const std::string& path)
{
    return std::make_unique<CSpreadsheet>(path);
}

std::shared_ptr<const CSpreadsheet> CSpreadsheet::Shared(const std::string& path)
{
    struct Kept {
        GFileStamp stamp;
        std::shared_ptr<const CSpreadsheet> sheet;
    };
    // Never freed: the sheets leave the live list as they go, which must outlive them.
    static auto* kept = new std::map<std::string, Kept>;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    const GFileStamp stamp = GFileStamp::OfFile(path);
    if (auto it = kept->find(path); it != kept->end() && it->second.stamp == stamp)
        return it->second.sheet;
    auto sheet = std::make_shared<const CSpreadsheet>(path);
    if (sheet->WasRead())
        (*kept)[path] = {stamp, sheet};
    else
        kept->erase(path);
    return sheet;
}

std::string CSpreadsheet::DescribeRow(const char* rowText)
{
    if (!rowText)
        return {};
    // Rows are matched by their text, so identical rows in several sheets report the first live
    // sheet holding one.
    for (const CSpreadsheet* sheet : LiveSheets())
        for (size_t i = 0; i < sheet->size(); ++i)
            if ((*sheet)[i] == rowText)
                return sheet->path_ + " line " + std::to_string(sheet->GetLineNumber(i));
    return {};
}

void CSV::Initialise(const char* text, char separator)
{
    std::string row = text ? text : "";
    if (row.size() >= kMaxRowLength) {
        DebugOutF("Table row too long in %s: %.80s...", CSpreadsheet::DescribeRow(text).c_str(), row.c_str());
        EngineAssertFailed(__FILE__, __LINE__, "BufferLen < 16384");
    }
    text_ = std::move(row);
    token_.clear();
    // A column is never longer than the row, so the token buffer does not grow while reading.
    token_.reserve(text_.size());
    separator_ = separator;
    readPos_ = 0;
}

void CSV::Fail(const char* why) const
{
    std::string where = CSpreadsheet::DescribeRow(text_.c_str());
    DebugOutF("Bad table row (%s) in %s: %s", why, where.empty() ? "an unknown table" : where.c_str(),
              TrimEnd(text_).c_str());
    EngineAssertFailed(__FILE__, __LINE__, "Readpos <= BufferLen");
}

const char* CSV::GetNextToken()
{
    // After the last column readPos_ sits one past the end: for #a,b the reads return #a and b and
    // leave it at 5 of 4, so a third read fails, while a row a, still yields an empty second
    // column.
    if (readPos_ > text_.size())
        Fail("fewer columns than read");
    token_.clear();
    bool inQuotes = false;
    // The column is copied in runs between quotes, not character by character.
    size_t run = readPos_;
    while (readPos_ < text_.size()) {
        const char c = text_[readPos_];
        if (!inQuotes && c == separator_)
            break;
        // Quote characters are dropped and separators between them kept: the text "x,y",z yields
        // x,y and then z.
        if (c == '"') {
            token_.append(text_, run, readPos_ - run);
            inQuotes = !inQuotes;
            run = readPos_ + 1;
        }
        ++readPos_;
    }
    token_.append(text_, run, readPos_ - run);
    if (inQuotes)
        Fail("quote left open");
    ++readPos_; // past the separator, or past the end of the row
    return token_.c_str();
}

std::string CSV::GetNextString()
{
    return TrimEnd(GetNextToken());
}

float CSV::GetNextFloat()
{
    return LeadingFloat(GetNextString());
}

int CSV::GetNextInt()
{
    return LeadingInt(GetNextString());
}
