#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qf::bench {

// Every contender fits each picture into this box.
constexpr int kBoxWidth = 800;
constexpr int kBoxHeight = 600;

// One way of turning pictures into fitted 800 x 600 JPEGs. A contender lives
// in a child process of its own, so that its peak memory can be measured.
class Contender {
 public:
  virtual ~Contender() = default;
  virtual std::string name() const = 0;
  // True for a contender that can only take JPEG input.
  virtual bool jpegOnly() const { return false; }
  // Runs once in the child before the first picture.
  virtual void start() {}
  // Converts one picture and returns the path of the JPEG it wrote.
  // Throws std::exception on failure.
  virtual std::filesystem::path convert(const std::filesystem::path& source,
                                        const std::filesystem::path& outputFolder) = 0;
};

// All contenders this build has, in the order the table shows them.
std::vector<std::unique_ptr<Contender>> AllContenders();

std::unique_ptr<Contender> MakeOurs();
std::unique_ptr<Contender> MakeLibvips();
std::unique_ptr<Contender> MakeImageMagick();
std::unique_ptr<Contender> MakeFloor();

}  // namespace qf::bench
