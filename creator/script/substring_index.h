// A growing text that answers "does it contain this text?" in time proportional to
// the length of the question, however long the text has grown (a suffix automaton).
// The reader keeps the advanced texture-filter text in one, so that a script with
// many filter lines reads in linear time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An array that grows in chunks and never moves what it holds: a large index grows
// without copying itself over and over.
template <typename T>
struct ChunkedArray {
  static constexpr size_t kChunk = size_t{1} << 16;
  std::vector<std::unique_ptr<T[]>> chunks;
  size_t size = 0;

  T& operator[](size_t i) { return chunks[i / kChunk][i % kChunk]; }
  const T& operator[](size_t i) const { return chunks[i / kChunk][i % kChunk]; }
  // Room for n (at most kChunk) side by side; gives the place of the first.
  size_t Grow(size_t n) {
    if (size % kChunk + n > kChunk) size += kChunk - size % kChunk;  // not across chunks
    if (size + n > chunks.size() * kChunk) chunks.emplace_back(new T[kChunk]);
    size += n;
    return size - n;
  }
  void Clear() {
    chunks.clear();
    size = 0;
  }
};

struct SubstringIndex {
  // Most states have one edge: it sits in the state itself, the others in a block.
  struct State {
    int32_t len;         // length of the longest text that ends in this state
    int32_t link;        // suffix link
    int32_t first_to;    // the first edge's target, or -1
    int32_t block;       // the further edges in `edges`, side by side
    uint16_t count;      // further edges in use
    uint16_t room;       // further edges the block holds
    uint8_t first_byte;  // the first edge's byte
  };
  struct Edge {
    int32_t to;
    uint8_t byte;
  };
  ChunkedArray<State> states;
  ChunkedArray<Edge> edges;
  int32_t root_edge[256] = {};  // the root's targets by byte: many walks end there
  int32_t last = 0;
};

void ClearIndex(SubstringIndex& index);                                    // back to the empty text
void AddToIndex(SubstringIndex& index, const std::string& text);           // appends text
bool IndexContains(const SubstringIndex& index, const std::string& text);  // case-sensitive
