#pragma once

// SHA-256 digests of files, and a folder's record of them: the data builder
// writes one for the files it knows to be whole, and a reader takes a file
// whose digest differs for a damaged copy. The record is the text sha256sum
// writes (and checks with -c): one "<64 lower-case hex digits>  <name>" a line.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// A data folder's record of its script assemblies, beside them.
const char kAssemblyDigestRecordPath[] = "Managed/assemblies.sha256";

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const void* data, size_t size);

// name -> digest (hex).
typedef std::map<std::string, std::string> DigestRecord;

std::string FormatDigestRecord(const DigestRecord& record);

// The record's well-formed lines; false, with `problem` naming the first
// line that is not a digest and a name (or lacks its newline), when any is not.
bool ParseDigestRecord(const std::string& text, DigestRecord& record, std::string& problem);
