// Placeholder until the plan section lands: the layout settings' defaults and no viewer.
export function createPlanSection(container, { onChange }) {
  void container; void onChange;
  return {
    settings: () => ({ mains: 'auto', bar: 3000, hanger: 0, drop: 0 }),
    sheets: () => false,
    show(svgText, refusal, stale) {
      void svgText; void refusal; void stale;
    },
  };
}
