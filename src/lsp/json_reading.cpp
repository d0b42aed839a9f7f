// A SAX handler that builds the value as the library's own parser does, moving each string.
#include "lsp/json_reading.h"

#include <string>
#include <vector>

namespace lsp {
namespace {

using nlohmann::json;

class MovingBuilder {
 public:
  explicit MovingBuilder(json& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
  bool number_float(json::number_float_t value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool key(std::string& name) {
    slot_ = &(*open_.back())[std::move(name)];  // a repeated key: the last value stays
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  // Containers on open_ never move: only their last element grows, after they are closed.
  json* Place(json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }
  bool Put(json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json container) {
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> open_;
  json* slot_ = nullptr;
};

}  // namespace

bool ParseJson(std::string_view bytes, json& into) {
  MovingBuilder builder(into);
  if (json::sax_parse(bytes, &builder, json::input_format_t::json, true)) return true;
  into = json();
  return false;
}

}  // namespace lsp
