// Placeholder until the job section lands.
export function createJobSection(container, { engine, prices, firstRoom }) {
  void container; void engine; void prices; void firstRoom;
  return { refresh() {} };
}
