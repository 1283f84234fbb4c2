// Shared by the tests of kalto-pgn: running the tool, log fixtures, and
// the check of its output by Debian's pgn-extract.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace pgn_test {

// The header block the program writes for every game.
inline const std::string HEADER =
    " \n \n[Event \"?\"]\n[Site \"?\"]\n[Date \"?\"]\n[Round \"?\"]\n[Result \"?\"]\n"
    "[White \"?\"]\n[Black \"?\"]\n \n";
inline const std::string END_LINES = " \n \nEnd of games\n";

// The tags kalto-pgn writes before the result tag.
inline const std::string ROSTER =
    "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n[Black \"?\"]\n";

// One PGN game as kalto-pgn writes it, from its movetext and result.
inline std::string PgnGame(const std::string& movetext, const std::string& result, const std::string& fen = "") {
  std::string game = ROSTER + "[Result \"" + result + "\"]\n";
  if (!fen.empty()) game += "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n";
  return game + "\n" + movetext + " " + result + "\n\n";
}

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}


inline std::string ToolPath() { return std::string(KALTO_BINARY_DIR) + "/tools/pgn/kalto-pgn"; }

// kalto-pgn on the log file at path (shell-quoted as given).
inline ToolRun ConvertLog(const std::string& path) { return RunCommand(ToolPath() + " " + path); }

// The log as a file in the working directory, converted.
inline ToolRun ConvertText(const std::string& log, const char* name = "games.txt") {
  WriteWhole(name, log);
  return ConvertLog(name);
}

inline std::string PgnExtract() {
  return access("/usr/games/pgn-extract", X_OK) == 0 ? "/usr/games/pgn-extract" : "pgn-extract";
}

// pgn-extract reads the PGN: every game with no complaint, and the moves of
// each game as it understood them, in the engine's from-to form ("e2e4",
// "g7h8n"), one text per game.
inline testing::AssertionResult ReadByPgnExtract(const std::string& pgn, size_t games,
                                                 std::vector<std::string>& moves) {
  const std::string input = "pgn-extract-input.pgn", report = "pgn-extract.log", output = "pgn-extract.out";
  WriteWhole(input, pgn);
  const ToolRun run = RunCommand(PgnExtract() + " -Wuci --noTags -l " + report + " -o " + output + " " + input);
  if (run.exitCode != 0) return testing::AssertionFailure() << "pgn-extract did not run: " << run.standardError;
  // Its log holds a line per file and game and the count; anything else is a complaint.
  const std::string expectedCount =
      std::to_string(games) + (games == 1 ? " game" : " games") + " matched out of " + std::to_string(games) + ".";
  std::istringstream log(ReadWhole(report));
  bool counted = false;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("Processing ", 0) == 0 || line == "? - ? ? ? ????.??.?? ") continue;
    if (line == expectedCount) {
      counted = true;
      continue;
    }
    return testing::AssertionFailure() << "pgn-extract complains: " << line << "\n" << ReadWhole(report);
  }
  if (!counted) return testing::AssertionFailure() << "pgn-extract did not read " << games << " games:\n" << ReadWhole(report);
  moves.clear();
  std::istringstream text(ReadWhole(output));
  std::string game;
  for (std::string line; std::getline(text, line);) {
    if (line.empty()) {
      if (!game.empty()) moves.push_back(game);
      game.clear();
      continue;
    }
    game += (game.empty() ? "" : " ") + line;
  }
  if (!game.empty()) moves.push_back(game);
  return testing::AssertionSuccess();
}

}  // namespace pgn_test
