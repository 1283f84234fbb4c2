// Shared test support is added beside this file.
