#pragma once

// A folder of the running test's own, and what is in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fk::test {

// A fresh, empty folder in the system's temporary folder, named by `stamm`, the process and the
// running test, so two tests (or two runs of the suite) never share one.
inline std::filesystem::path frischer_ordner(const std::string& stamm) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path ordner =
      std::filesystem::temp_directory_path() /
      (stamm + "-" + std::to_string(::getpid()) + "-" + (info != nullptr ? info->name() : ""));
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  return ordner;
}

// The names in a folder, sorted.
inline std::vector<std::string> inhalt(const std::filesystem::path& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    namen.push_back(e.path().filename());
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

}  // namespace fk::test
