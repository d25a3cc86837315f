#include "tests/support/desktop_exec.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

std::string UnescapeValue(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      text += value[i];
      continue;
    }
    if (++i == value.size()) {
      ADD_FAILURE() << "value ends in a backslash: " << value;
      break;
    }
    switch (value[i]) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      default: ADD_FAILURE() << "unknown escape \\" << value[i] << " in " << value;
    }
  }
  return text;
}

// g_shell_parse_argv for what Nemo's command lines hold: blanks between
// words, double quotes (backslash escaping $ ` " \ and a line end, which
// stays), single quotes, and backslash outside quotes.
std::vector<std::string> SplitGLibCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string current;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(current);
      current.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) {
        ADD_FAILURE() << "unclosed single quote in " << line;
        break;
      }
      current += line.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        const bool escape = line[i] == '\\' && i + 1 < line.size() &&
                            std::string_view("$`\"\\\n").find(line[i + 1]) != std::string_view::npos;
        if (escape) ++i;
        current += line[i];
      }
      EXPECT_LT(i, line.size()) << "unclosed double quote in " << line;
    } else if (c == '\\' && i + 1 < line.size()) {
      if (line[++i] != '\n') current += line[i];
    } else {
      current += c;
    }
  }
  if (inWord) words.push_back(current);
  return words;
}

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

}  // namespace

std::map<std::string, std::string> ReadDesktopEntry(std::string_view text,
                                                    std::string_view group) {
  std::map<std::string, std::string> keys;
  bool inGroup = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    EXPECT_NE(end, std::string_view::npos) << "last line has no line end";
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inGroup = line.substr(1) == std::string(group) + "]";
      continue;
    }
    const std::size_t equals = line.find('=');
    EXPECT_NE(equals, std::string_view::npos) << "not a key: " << line;
    if (!inGroup || equals == std::string_view::npos) continue;
    const std::string key(line.substr(0, equals));
    EXPECT_FALSE(keys.count(key)) << "key twice: " << key;
    keys[key] = UnescapeValue(line.substr(equals + 1));
  }
  return keys;
}

std::vector<std::string> ExpandExec(std::string_view exec,
                                    const std::vector<std::string>& files) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  const auto next = [&](std::size_t& i) {
    if (++i < exec.size()) return exec[i];
    ADD_FAILURE() << "Exec ends inside an escape: " << exec;
    return '\0';
  };
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\') {
        const char escaped = next(i);
        EXPECT_NE(std::string_view("\"`$\\").find(escaped), std::string_view::npos)
            << "backslash before '" << escaped << "' inside quotes";
        current += escaped;
      } else if (c == '%') {
        EXPECT_EQ(next(i), '%') << "field code inside quotes";
        current += '%';
      } else {
        current += c;
      }
    } else if (c == ' ') {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else if (c == '"') {
      quoted = inArgument = true;
    } else if (c == '%') {
      const char code = next(i);
      if (code == '%') {
        current += '%';
        inArgument = true;
      } else if (code == 'F') {
        EXPECT_FALSE(inArgument) << "%F must stand alone";
        EXPECT_TRUE(i + 1 == exec.size() || exec[i + 1] == ' ')
            << "%F must stand alone";
        arguments.insert(arguments.end(), files.begin(), files.end());
      } else {
        ADD_FAILURE() << "unexpected field code %" << code;
      }
    } else {
      EXPECT_EQ(kReserved.find(c), std::string_view::npos)
          << "reserved character '" << c << "' outside quotes";
      current += c;
      inArgument = true;
    }
  }
  EXPECT_FALSE(quoted) << "unclosed quote in " << exec;
  if (inArgument) arguments.push_back(current);
  return arguments;
}

std::vector<std::string> ExpandNemoExec(std::string_view exec,
                                        const std::vector<std::string>& files) {
  std::string line;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '%') {
      line += exec[i];
      continue;
    }
    const char code = i + 1 < exec.size() ? exec[++i] : '\0';
    if (code == '%') {
      line += '%';
    } else if (code == 'F') {
      for (std::size_t f = 0; f < files.size(); ++f) {
        line += f == 0 ? "\"" : " \"";
        for (const char c : files[f]) {
          if (c == '"' || c == '\\') line += '\\';
          line += c;
        }
        line += '"';
      }
    } else {
      ADD_FAILURE() << "Nemo stops at the unknown token %" << code << " in " << exec;
      break;
    }
  }
  return SplitGLibCommandLine(line);
}

}  // namespace qf::test
