/*
 * Opens zip archives through libzip, from a file or from bytes in memory, and inflates single
 * entries into strings. Both ways of opening fill an Impl and end in Impl::take(), which owns the
 * archive from then on, checks the entry count and lists the file names. read() finds an entry by
 * name, refuses it early if its stated size is over the limit, and otherwise lets read_all()
 * inflate it under the same limit. Failures come back as Error results that name the bundle or the
 * entry.
 */
#include "engine/services/bundle.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

struct ArchiveClose {
  void operator()(zip_t* archive) const { zip_discard(archive); }  // read-only: nothing to save
};
struct EntryClose {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveClose>;
using Entry = std::unique_ptr<zip_file_t, EntryClose>;

// The text belongs to the zip_error_t, so it is copied before zip_error_fini() releases it.
std::string error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Folder entries end in "/" and are skipped, so a position in this list is not an archive index;
// read() looks entries up by name instead.
std::vector<std::string> file_entries(zip_t* archive) {
  std::vector<std::string> names;
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, i, 0);
    if (name && !std::string_view(name).ends_with('/')) names.emplace_back(name);
  }
  return names;
}

Error too_large(std::string_view name, std::string_view file, std::size_t limit) {
  return Error{"entry " + std::string(name) + " of bundle " + std::string(file) +
               " inflates to more than " + std::to_string(limit) + " bytes"};
}

// Reads in chunks rather than trusting the size that the archive claims, and stops at the
// limit.
Result<std::string> read_all(zip_file_t* entry, std::string_view name, std::string_view file,
                             std::size_t limit) {
  std::string bytes;
  std::vector<char> chunk(kReadChunk);
  while (true) {
    zip_int64_t got = zip_fread(entry, chunk.data(), chunk.size());
    if (got < 0) {
      return Error{"cannot read " + std::string(name) + ": " + zip_file_strerror(entry)};
    }
    // Only an empty read ends the loop, even when bytes already holds exactly limit bytes: libzip
    // reports a checksum mismatch at the end of the data.
    if (got == 0) return bytes;
    // bytes never grows past limit, so the subtraction cannot wrap. With a limit of 100000, a
    // first chunk of 65536 leaves 34464, and a next chunk of 40000 is refused.
    if (static_cast<std::size_t>(got) > limit - bytes.size()) return too_large(name, file, limit);
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace

struct Bundle::Impl {
  Archive archive;
  std::vector<std::string> entries;
  std::string file;
  BundleLimits limits;
  std::string bytes;  // the archive itself, for a bundle held in memory

  // Takes the opened archive: its entries, when they are within the limit.
  Status take(zip_t* raw) {
    // Ownership comes before the checks, so an early return still closes the archive when the Impl
    // is destroyed.
    archive.reset(raw);
    zip_int64_t count = zip_get_num_entries(raw, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.entries)
      return Error{"cannot open bundle " + file + ": " + std::to_string(count) +
                   " entries, more than " + std::to_string(limits.entries)};
    entries = file_entries(raw);
    return {};
  }
};

// These are defaulted here because unique_ptr needs the complete Impl to destroy it, and the
// header only declares it.
Bundle::Bundle() = default;
Bundle::~Bundle() = default;
Bundle::Bundle(Bundle&&) noexcept = default;
Bundle& Bundle::operator=(Bundle&&) noexcept = default;

Result<Bundle> Bundle::open(const std::filesystem::path& file, BundleLimits limits) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse to open it
  // when they disagree.
  zip_t* raw = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!raw) return Error{"cannot open bundle " + file.string() + ": " + error_text(code)};
  Bundle bundle;
  bundle.impl_ = std::make_unique<Impl>();
  bundle.impl_->file = file.string();
  bundle.impl_->limits = limits;
  if (Status taken = bundle.impl_->take(raw); !taken) return Error{taken.error()};
  return bundle;
}

Result<Bundle> Bundle::from_bytes(std::string bytes, std::string name, BundleLimits limits) {
  // libzip reads no bytes as an empty archive; a real one has at least its directory's end.
  if (bytes.empty()) return Error{"cannot open bundle " + name + ": no bytes"};
  Bundle bundle;
  bundle.impl_ = std::make_unique<Impl>();
  // The bytes need their final place before the source is made, because libzip reads from this
  // buffer without copying it. Moving a Bundle moves only the pointer to Impl, so the buffer's
  // address holds.
  bundle.impl_->bytes = std::move(bytes);
  bundle.impl_->file = std::move(name);
  bundle.impl_->limits = limits;
  zip_error_t error;
  zip_error_init(&error);
  const std::string& held = bundle.impl_->bytes;
  zip_source_t* source = zip_source_buffer_create(held.data(), held.size(), 0, &error);
  zip_t* raw = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!raw) {
    if (source) zip_source_free(source);  // the archive takes the source only when it opens
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Error{"cannot open bundle " + bundle.impl_->file + ": " + text};
  }
  zip_error_fini(&error);
  if (Status taken = bundle.impl_->take(raw); !taken) return Error{taken.error()};
  return bundle;
}

// Also false for a default-constructed or moved-from bundle.
bool Bundle::is_open() const { return impl_ != nullptr; }

void Bundle::close() { impl_.reset(); }

// The reference points into Impl and dangles after close(); a closed bundle gives the shared empty
// list.
const std::vector<std::string>& Bundle::entries() const {
  static const std::vector<std::string> none;
  return impl_ ? impl_->entries : none;
}

bool Bundle::contains(std::string_view name) const {
  const auto& names = entries();
  return std::find(names.begin(), names.end(), name) != names.end();
}

Result<std::string> Bundle::read(std::string_view name) const {
  if (!impl_) return Error{"bundle is closed"};
  // zip_name_locate() needs a terminated string, which a string_view does not promise.
  std::string wanted(name);
  zip_int64_t index = zip_name_locate(impl_->archive.get(), wanted.c_str(), 0);
  if (index < 0 || wanted.ends_with('/')) {  // folders are not entries
    return Error{"no entry " + wanted + " in bundle " + impl_->file};
  }
  auto at = static_cast<zip_uint64_t>(index);
  std::size_t limit = impl_->limits.entry_bytes;
  zip_stat_t claimed;
  // This spares inflating an entry that admits to being too large; when no size is known,
  // read_all() still enforces the limit.
  if (zip_stat_index(impl_->archive.get(), at, 0, &claimed) == 0 &&
      (claimed.valid & ZIP_STAT_SIZE) && claimed.size > limit)
    return too_large(name, impl_->file, limit);
  Entry entry(zip_fopen_index(impl_->archive.get(), at, 0));
  if (!entry) {
    return Error{"cannot open " + wanted + " in bundle " + impl_->file + ": " +
                 zip_strerror(impl_->archive.get())};
  }
  return read_all(entry.get(), name, impl_->file, limit);
}

}  // namespace eng
