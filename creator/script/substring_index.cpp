// The suffix automaton behind SubstringIndex. Appending is amortised constant time
// per byte. Each state keeps its edges side by side in one block, moved to a block
// twice the size when it is full, so that a lookup reads one short stretch of
// memory; the root's edges sit in a table of their own.
#include "creator/script/substring_index.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kNone = -1;
using State = SubstringIndex::State;
using Edge = SubstringIndex::Edge;

int32_t NewState(SubstringIndex& x, int32_t len, int32_t link) {
  const size_t s = x.states.Grow(1);
  x.states[s] = State{len, link, kNone, 0, 0, 0, 0};
  return static_cast<int32_t>(s);
}

// The target of state s's edge for byte c, or kNone; with `place` its edge in the
// block (kNone for the root's table and the state's own edge).
int32_t Target(const SubstringIndex& x, int32_t s, uint8_t c, int32_t* place = nullptr) {
  if (place) *place = kNone;
  if (s == 0) return x.root_edge[c];
  const State& state = x.states[s];
  if (state.first_to == kNone) return kNone;
  if (state.first_byte == c) return state.first_to;
  for (int32_t e = state.block, end = state.block + state.count; e < end; ++e)
    if (x.edges[e].byte == c) {
      if (place) *place = e;
      return x.edges[e].to;
    }
  return kNone;
}

void AddEdge(SubstringIndex& x, int32_t s, uint8_t c, int32_t to) {
  if (s == 0) {
    x.root_edge[c] = to;
    return;
  }
  State& state = x.states[s];
  if (state.first_to == kNone) {
    state.first_to = to;
    state.first_byte = c;
    return;
  }
  if (state.count == state.room) {
    const uint16_t room = state.room == 0 ? 1 : static_cast<uint16_t>(state.room * 2);
    const int32_t block = static_cast<int32_t>(x.edges.Grow(room));
    for (int32_t i = 0; i < state.count; ++i) x.edges[block + i] = x.edges[state.block + i];
    state.block = block;
    state.room = room;
  }
  x.edges[state.block + state.count++] = Edge{to, c};
}

void Redirect(SubstringIndex& x, int32_t s, uint8_t c, int32_t to) {
  int32_t place;
  Target(x, s, c, &place);
  if (s == 0)
    x.root_edge[c] = to;
  else if (place == kNone)
    x.states[s].first_to = to;
  else
    x.edges[place].to = to;
}

void Extend(SubstringIndex& x, uint8_t c) {
  const int32_t cur = NewState(x, x.states[x.last].len + 1, kNone);
  int32_t p = x.last;
  while (p != kNone && Target(x, p, c) == kNone) {
    AddEdge(x, p, c, cur);
    p = x.states[p].link;
  }
  if (p == kNone) {
    x.states[cur].link = 0;
    x.last = cur;
    return;
  }
  const int32_t q = Target(x, p, c);
  if (x.states[p].len + 1 == x.states[q].len) {
    x.states[cur].link = q;
    x.last = cur;
    return;
  }
  const int32_t clone = NewState(x, x.states[p].len + 1, x.states[q].link);
  const State& from = x.states[q];
  AddEdge(x, clone, from.first_byte, from.first_to);
  for (int32_t i = 0; i < from.count; ++i) {
    const Edge edge = x.edges[from.block + i];
    AddEdge(x, clone, edge.byte, edge.to);
  }
  // Every state on the suffix path that led to q for this byte now leads to the clone.
  for (; p != kNone && Target(x, p, c) == q; p = x.states[p].link) Redirect(x, p, c, clone);
  x.states[q].link = clone;
  x.states[cur].link = clone;
  x.last = cur;
}

}  // namespace

void ClearIndex(SubstringIndex& index) {
  index.states.Clear();
  index.edges.Clear();
  std::fill(std::begin(index.root_edge), std::end(index.root_edge), kNone);
  NewState(index, 0, kNone);
  index.last = 0;
}

void AddToIndex(SubstringIndex& index, const std::string& text) {
  if (index.states.size == 0) ClearIndex(index);
  for (char c : text) Extend(index, static_cast<uint8_t>(c));
}

bool IndexContains(const SubstringIndex& index, const std::string& text) {
  if (index.states.size == 0) return text.empty();
  int32_t s = 0;
  for (char c : text) {
    s = Target(index, s, static_cast<uint8_t>(c));
    if (s == kNone) return false;
  }
  return true;
}
