// Changes to a layout file's text in place: new values for a control's box, a control added, a control
// removed. Every byte the change is not about stays as it was.
#include "config/layout_file.h"
#include "config/layout_positions.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace padly {

namespace {

struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

std::string applied(const std::string& bytes, std::vector<Edit> edits)
{
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    std::size_t at = 0;
    for (const Edit& e : edits) {
        out.append(bytes, at, e.begin - at);
        out += e.text;
        at = e.end;
    }
    out.append(bytes, at, std::string::npos);
    return out;
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// The line's text without its line end.
std::string_view lineText(const std::string& bytes, const LayoutPositions& p, int line)
{
    std::string_view text(bytes.data() + p.lineStarts[line], p.lineStarts[line + 1] - p.lineStarts[line]);
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

std::string_view indentOf(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && blank(text[n]))
        ++n;
    return text.substr(0, n);
}

// A line that holds only a comment (and is not inside a value written over several lines).
bool commentLine(const std::string& bytes, const LayoutPositions& p, int line)
{
    const std::string_view text = lineText(bytes, p, line);
    const std::string_view rest = text.substr(indentOf(text).size());
    return !p.insideValue[line] && !rest.empty() && rest.front() == '#';
}

// The first line of the comment lines right above `line`.
int commentsAbove(const std::string& bytes, const LayoutPositions& p, int line, int notBefore)
{
    while (line - 1 >= notBefore && commentLine(bytes, p, line - 1))
        --line;
    return line;
}

} // namespace

std::string layoutLineEnd(const std::string& bytes)
{
    const std::size_t feed = bytes.find('\n');
    return feed != std::string::npos && feed > 0 && bytes[feed - 1] == '\r' ? "\r\n" : "\n";
}

std::string tomlBasicString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool spliceControlBox(const std::string& bytes, int table, const LayoutBoxValues& values, std::string& out)
{
    LayoutPositions p;
    if (!layoutPositions(bytes, p) || table < 0 || static_cast<std::size_t>(table) >= p.controls.size())
        return false;
    const ControlPositions& c = p.controls[static_cast<std::size_t>(table)];
    if (!c.isTable || !c.spliceable)
        return false;
    const std::int32_t numbers[4] = {values.x, values.y, values.width, values.height};
    std::vector<Edit> edits;
    for (std::size_t k = 0; k < c.box.size(); ++k) {
        const std::string number = std::to_string(numbers[k]);
        const ValueSpan& span = c.box[k];
        if (span.line > 0) {
            edits.push_back({span.begin, span.end, number});
            continue;
        }
        // A missing value goes after the one before it in the order x, y, width, height.
        const ValueSpan* before = nullptr;
        for (std::size_t j = k; j-- > 0;) {
            if (c.box[j].line > 0) {
                before = &c.box[j];
                break;
            }
        }
        const std::string entry = std::string(BoxKeys[k]) + " = " + number;
        if (c.isInline) {
            if (before != nullptr)
                edits.push_back({before->end, before->end, ", " + entry});
            else if (c.lastValueEnd > 0)
                edits.push_back({c.lastValueEnd, c.lastValueEnd, ", " + entry});
            else
                edits.push_back({c.inlineOpen, c.inlineOpen, " " + entry + " "});
            continue;
        }
        const int line = before != nullptr ? before->line : c.headerLine;
        const std::string_view text = lineText(bytes, p, line);
        const std::size_t next = p.lineStarts[line + 1];
        const bool ended = next > 0 && bytes[next - 1] == '\n';
        const std::string end = ended && next > 1 && bytes[next - 2] == '\r' ? "\r\n"
                                : ended                                      ? "\n"
                                                                             : layoutLineEnd(bytes);
        edits.push_back({next, next, (ended ? "" : end) + std::string(indentOf(text)) + entry + (ended ? end : "")});
    }
    // An empty inline table that gains several values: they go in one after the other.
    if (c.isInline && c.lastValueEnd == 0) {
        std::string joined;
        for (const Edit& e : edits)
            joined += (joined.empty() ? " " : ", ") + e.text.substr(1, e.text.size() - 2);
        edits = {{c.inlineOpen, c.inlineOpen, joined + " "}};
    }
    out = applied(bytes, std::move(edits));
    return true;
}

bool removeControl(const std::string& bytes, int table, std::string& out)
{
    LayoutPositions p;
    if (!layoutPositions(bytes, p) || table < 0 || static_cast<std::size_t>(table) >= p.controls.size())
        return false;
    const ControlPositions& c = p.controls[static_cast<std::size_t>(table)];
    if (!c.isTable || c.isInline)
        return false;
    const int first = commentsAbove(bytes, p, c.headerLine, 1);
    // Up to the next header's own comments: what lies between is this table's (only comments and blank lines
    // can stand there, as any key belongs to the table above it).
    int end = p.lineCount() + 1;
    for (int line = c.lastLine + 1; line <= p.lineCount(); ++line) {
        const std::string_view text = lineText(bytes, p, line);
        const std::string_view rest = text.substr(indentOf(text).size());
        if (!p.insideValue[line] && !rest.empty() && rest.front() == '[') {
            end = commentsAbove(bytes, p, line, c.lastLine + 1);
            break;
        }
    }
    out = bytes.substr(0, p.lineStarts[first]) + bytes.substr(p.lineStarts[end]);
    return true;
}

} // namespace padly
