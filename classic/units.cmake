# The classic edition's units, written once for the Linux libraries
# (classic/CMakeLists.txt) and the DOS programs (platform/dos/CMakeLists.txt).
# The shared units among them are compiled again with KALTO_CLASSIC defined,
# which switches the edition table of engine/edition.h.
get_filename_component(KALTO_CLASSIC_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The engine: the shared position model, generator and screen map with the
# classic edition's tables, the classic search and the mate-problem solver.
set(KALTO_CLASSIC_ENGINE_UNITS
  ${KALTO_CLASSIC_ROOT}/engine/position.cpp
  ${KALTO_CLASSIC_ROOT}/engine/movegen.cpp
  ${KALTO_CLASSIC_ROOT}/engine/movegen_bitboard.cpp
  ${KALTO_CLASSIC_ROOT}/engine/fen.cpp
  ${KALTO_CLASSIC_ROOT}/engine/perft.cpp
  ${KALTO_CLASSIC_ROOT}/engine/rootmoves.cpp
  ${KALTO_CLASSIC_ROOT}/engine/screenmap.cpp
  ${KALTO_CLASSIC_ROOT}/engine/searchpress.cpp
  ${KALTO_CLASSIC_ROOT}/engine/thinking.cpp
  ${KALTO_CLASSIC_ROOT}/engine/consistency.cpp
  ${KALTO_CLASSIC_ROOT}/classic/engine/treesearch.cpp
  ${KALTO_CLASSIC_ROOT}/classic/engine/search.cpp
  ${KALTO_CLASSIC_ROOT}/classic/engine/matesolver.cpp)

# The classic program's search hooks (the mate announcement on the screen,
# no iteration report). No library carries them: each program links either
# this unit or hooks of its own (see classic/engine/searchhooks.h).
set(KALTO_CLASSIC_SCREEN_HOOKS ${KALTO_CLASSIC_ROOT}/classic/display/searchhooks_screen.cpp)

# The shared display units the classic program uses, and its own.
set(KALTO_CLASSIC_DISPLAY_UNITS
  ${KALTO_CLASSIC_ROOT}/display/board.cpp
  ${KALTO_CLASSIC_ROOT}/display/pieces.cpp
  ${KALTO_CLASSIC_ROOT}/display/moveentry.cpp
  ${KALTO_CLASSIC_ROOT}/display/editor.cpp
  ${KALTO_CLASSIC_ROOT}/display/pointerkeys.cpp
  ${KALTO_CLASSIC_ROOT}/classic/display/mateannouncement.cpp
  ${KALTO_CLASSIC_ROOT}/classic/display/matequestion.cpp
  ${KALTO_CLASSIC_ROOT}/classic/display/menu.cpp)

# The shared game units the classic program uses (neither kalto's main
# program, menu, computer's turn, takeback nor position files), and its own.
set(KALTO_CLASSIC_GAME_UNITS
  ${KALTO_CLASSIC_ROOT}/game/book.cpp
  ${KALTO_CLASSIC_ROOT}/game/book_lines.cpp
  ${KALTO_CLASSIC_ROOT}/game/gamelog.cpp
  ${KALTO_CLASSIC_ROOT}/game/playedmove.cpp
  ${KALTO_CLASSIC_ROOT}/game/programstate.cpp
  ${KALTO_CLASSIC_ROOT}/game/programsteps.cpp
  ${KALTO_CLASSIC_ROOT}/game/timecontrol.cpp
  ${KALTO_CLASSIC_ROOT}/classic/game/classic_book_lines.cpp
  ${KALTO_CLASSIC_ROOT}/classic/game/computer.cpp
  ${KALTO_CLASSIC_ROOT}/classic/game/program.cpp
  ${KALTO_CLASSIC_ROOT}/classic/game/tones.cpp)

# The program's entry and its end asked for from outside, the same as kalto's.
set(KALTO_CLASSIC_MAIN ${KALTO_CLASSIC_ROOT}/game/main.cpp)
set(KALTO_PROGRAM_QUIT ${KALTO_CLASSIC_ROOT}/game/quit.cpp)
# The plain end of the process, for the programs with no game to close.
set(KALTO_QUIT_ENDS_PROCESS ${KALTO_CLASSIC_ROOT}/platform/core/quit_ends_process.cpp)
